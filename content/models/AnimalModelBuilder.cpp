/*
 * Assembles an animal as a tree of joints, each carrying the mesh that moves with it. Under the
 * root hangs the body, and under the body the neck with the head, four legs with their knees, and
 * the tail. Build places each joint from the species' proportions and records it in the AnimalRig,
 * while Head and LyingCapsule shape the meshes. Joints are made even where a mesh is left out, so
 * the rig gets its full set. The rest pose is captured at the end, once each joint has its final
 * place.
 */
#include "content/models/AnimalModelBuilder.h"

#include "content/models/AnimalRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace content {

using namespace engine;

namespace {

using glm::mat4;
using glm::vec3;

// Products of these three helpers apply from right to left: T * R * S scales first, then turns,
// then moves.
mat4 T(vec3 p) {
    return glm::translate(mat4(1.0f), p);
}
mat4 S(vec3 s) {
    return glm::scale(mat4(1.0f), s);
}
mat4 R(float degrees, vec3 axis) {
    return glm::rotate(mat4(1.0f), glm::radians(degrees), axis);
}

// An empty mesh gives a bare joint with no renderer, as for the neck, or for a tail of no length.
GameObject* Part(const std::string& name, Transform* parent, vec3 localPosition, Mesh mesh) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    if (!mesh.indices.empty()) go->AddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
    return go;
}

// A capsule lying along Z, `length` long, with the given cross-section.
Mesh LyingCapsule(float length, float height, float width, glm::vec4 color, int segments = 10) {
    float r = height * 0.5f;
    // A capsule can't be shorter than it is thick, so a short length ends up as a ball.
    Mesh unit = ProceduralMesh::Capsule(r, std::max(length, height), segments, color);
    Mesh m;
    // The turn lays the capsule from Y onto Z, then X is scaled to the width. For the wolf's torso
    // that is 0.32 / 0.36, about 0.89. `height` must not be zero.
    m.Append(unit, S({width / height, 1.0f, 1.0f}) * R(90.0f, {1, 0, 0}));
    return m;
}

// Merges the whole head into one mesh centred on the head joint, looking along +Z. Paired features
// run with `side` at -1 and 1, which mirrors both offsets and tilts.
Mesh Head(const AnimalSpecies& s) {
    Mesh m;
    const float hl = s.headLength, hh = s.headHeight, hw = hh * 0.95f;
    m.Append(ProceduralMesh::Sphere(0.5f, 8, 6, s.coat), S({hw, hh, hl}));
    // Snout forward and a little down, nose at its tip.
    const float sl = s.snoutLength, st = s.snoutThickness;
    if (sl > 0.0f) {
        // The extra `st` gives the rounded ends room. The wolf's snout is 0.27 long around z
        // 0.197, so it starts at 0.062, well inside a head that reaches 0.14.
        m.Append(LyingCapsule(sl + st, st, st * 1.1f, s.snout, 8),
                 T({0, -hh * 0.12f, hl * 0.4f + sl * 0.5f}));
        m.Append(ProceduralMesh::Sphere(st * 0.32f, 6, 4, s.nose),
                 T({0, -hh * 0.05f, hl * 0.4f + sl + st * 0.35f}));
    }
    // Eyes on the upper front of the head.
    for (float side : {-1.0f, 1.0f})
        m.Append(ProceduralMesh::Sphere(hh * 0.09f, 6, 4, s.eyes),
                 T({side * hw * 0.36f, hh * 0.14f, hl * 0.33f}));
    const float e = s.earSize;
    for (float side : {-1.0f, 1.0f}) {
        vec3 base{side * hw * 0.3f, hh * 0.42f, -hl * 0.1f};
        switch (s.ears) {
        case AnimalSpecies::Ears::Pointed:
            m.Append(ProceduralMesh::Cone(e * 0.45f, e, 4, s.coat),
                     T(base + vec3(0, e * 0.4f, 0)) * R(side * -12.0f, {0, 0, 1}) * S({1, 1, 0.45f}));
            break;
        case AnimalSpecies::Ears::Round:
            m.Append(ProceduralMesh::Sphere(e * 0.5f, 6, 4, s.coat),
                     T(base + vec3(side * e * 0.1f, e * 0.2f, 0)) * S({1, 1, 0.5f}));
            break;
        case AnimalSpecies::Ears::Long:
            m.Append(ProceduralMesh::Capsule(e * 0.16f, e, 6, s.coat),
                     T(base + vec3(side * e * 0.08f, e * 0.45f, -e * 0.05f)) * R(side * -8.0f, {0, 0, 1}) *
                         R(-12.0f, {1, 0, 0}) * S({1, 1, 0.55f}));
            break;
        case AnimalSpecies::Ears::None:
            break;
        }
    }
    const float g = s.headgearSize;
    for (float side : {-1.0f, 1.0f}) {
        switch (s.headgear) {
        case AnimalSpecies::Headgear::Antlers: {
            // A beam up and back, with two tines.
            vec3 root{side * hw * 0.22f, hh * 0.45f, 0.0f};
            // A frame with its origin at the antler's root. The tines are placed in it too, so
            // they follow any change to the beam's tilt. At size 0.42 they branch off 0.189 and
            // 0.357 along the beam.
            mat4 beam = T(root) * R(side * -25.0f, {0, 0, 1}) * R(-20.0f, {1, 0, 0});
            m.Append(ProceduralMesh::Cylinder(g * 0.045f, g, 5, s.headgearColor), beam * T({0, g * 0.5f, 0}));
            for (float at : {0.45f, 0.85f})
                m.Append(ProceduralMesh::Cylinder(g * 0.035f, g * 0.45f, 5, s.headgearColor),
                         beam * T({0, g * at, 0}) * R(50.0f, {1, 0, 0}) * T({0, g * 0.22f, 0}));
            break;
        }
        case AnimalSpecies::Headgear::Tusks:
            // Placed by the snout's thickness and length, so the tusks stay at its sides when its
            // proportions change.
            m.Append(ProceduralMesh::Cone(g * 0.12f, g, 5, s.headgearColor),
                     T({side * st * 0.6f, -hh * 0.2f, hl * 0.4f + sl * 0.7f}) * R(-35.0f, {1, 0, 0}) *
                         R(side * 10.0f, {0, 0, 1}));
            break;
        case AnimalSpecies::Headgear::Horns:
            m.Append(ProceduralMesh::Cone(g * 0.16f, g, 6, s.headgearColor),
                     T({side * hw * 0.35f, hh * 0.4f, 0.0f}) * R(side * -55.0f, {0, 0, 1}) *
                         R(-15.0f, {1, 0, 0}) * T({0, g * 0.5f, 0}));
            break;
        case AnimalSpecies::Headgear::None:
            break;
        }
    }
    return m;
}

} // namespace

GameObject* AnimalModelBuilder::Build(const AnimalSpecies& s, Transform* parent) {
    GameObject* root = GameObject::Create(s.name, parent);
    auto* rig = root->AddComponent<AnimalRig>();
    // Clips give body movement in leg lengths, so this lets one clip suit both a rabbit and a
    // deer.
    rig->scale = s.legLength;

    const float L = s.bodyLength, H = s.bodyHeight, W = s.bodyWidth, legs = s.legLength;
    // Height of the torso's centre above the root, which is at ground level.
    const float hipY = legs + H * 0.5f;

    Mesh torso = LyingCapsule(L, H, W, s.coat, 12);
    // The belly reaches 0.525 H below the centre against 0.5 H for the coat, so it shows through
    // underneath.
    torso.Append(LyingCapsule(L * 0.8f, H * 0.55f, W * 0.85f, s.belly, 10), T({0, -H * 0.25f, 0}));
    GameObject* body = Part("Body", root->transform(), {0, hipY, 0}, std::move(torso));
    rig->joints[AnimalRig::Body] = body->transform();

    // Neck rises forward from the top of the chest; the head is levelled again at its end.
    const vec3 neckBase{0, H * 0.22f, L * 0.5f - H * 0.15f};
    GameObject* neck = Part("Neck", body->transform(), neckBase, {});
    // The angle is measured up from the horizontal, while the neck is modelled along Y. The wolf's
    // 35 degrees therefore become a forward tilt of 55.
    neck->transform()->SetLocalRotation(glm::angleAxis(glm::radians(90.0f - s.neckAngle), vec3(1, 0, 0)));
    if (s.neckLength > 0.0f) {
        Mesh n = ProceduralMesh::Cylinder(s.neckThickness * 0.5f, s.neckLength + s.neckThickness * 0.5f, 8,
                                          s.coat);
        auto* r = GameObject::Create("NeckMesh", neck->transform());
        r->AddComponent<MeshRenderer>()->SetMesh(std::move(n));
        // Moved up by half the length so that the cylinder runs from the joint to the head and
        // turns about its base.
        r->transform()->SetLocalPosition({0, s.neckLength * 0.5f, 0});
    }
    rig->joints[AnimalRig::Neck] = neck->transform();
    GameObject* head = Part("Head", neck->transform(), {0, s.neckLength + s.headHeight * 0.2f, 0}, Head(s));
    // Exactly undoes the neck's tilt, so the head is level at rest whatever the neck angle.
    head->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-(90.0f - s.neckAngle)), vec3(1, 0, 0)));
    rig->joints[AnimalRig::Head] = head->transform();

    // Legs: an upper and a lower segment each, the knee joint between them, a foot at the end.
    // The hips sit inside the torso, so the legs reach from there to the ground.
    const float hipDrop = H * 0.15f, reach = legs + H * 0.5f - hipDrop;
    const float upper = reach * 0.5f, lower = reach * 0.5f, t = s.legThickness;
    const char* names[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    // The order FL, FR, BL, BR must match the rig's joint numbers, as the index is added to LegFL
    // and KneeFL below. Even legs are on the -X side and the first two are in front.
    for (int i = 0; i < 4; ++i) {
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float front = i < 2 ? 1.0f : -1.0f;
        vec3 hip{side * (W * 0.5f - t * 0.6f), -hipDrop, front * (L * 0.5f - H * 0.25f)};
        Mesh u = ProceduralMesh::Capsule(t * (i < 2 ? 0.55f : 0.65f), upper + t, 6, s.legs);
        Mesh um;
        // Lowered by half its length so that the leg swings about the hip and not about its
        // middle. The added `t` in the capsule covers the joints at both ends.
        um.Append(u, T({0, -upper * 0.5f, 0}));
        GameObject* leg = Part(names[i], body->transform(), hip, std::move(um));
        Mesh lm;
        lm.Append(ProceduralMesh::Capsule(t * 0.45f, lower, 6, s.legs), T({0, -lower * 0.5f, 0}));
        // The box is 0.6 t high and centred 0.3 t above the end of the leg, so its underside meets
        // the ground.
        lm.Append(ProceduralMesh::Box({t * 1.1f, t * 0.6f, t * 1.5f}, s.feet),
                  T({0, -lower + t * 0.3f, t * 0.2f}));
        GameObject* knee =
            Part(std::string("Knee") + (names[i] + 3), leg->transform(), {0, -upper, 0}, std::move(lm));
        rig->joints[size_t(AnimalRig::LegFL + i)] = leg->transform();
        rig->joints[size_t(AnimalRig::KneeFL + i)] = knee->transform();
    }

    // Tail from the top of the rump, hanging back and down, its tip in a second colour.
    Mesh tail;
    const float tl = s.tailLength, tt = s.tailThickness;
    if (tl > 0.0f) {
        tail.Append(LyingCapsule(tl, tt, tt, s.coat, 6), T({0, 0, -tl * 0.5f}));
        tail.Append(ProceduralMesh::Sphere(tt * 0.7f, 6, 4, s.tailTip), T({0, 0, -tl}));
    }
    GameObject* tailGo = Part("Tail", body->transform(), {0, H * 0.3f, -L * 0.5f + tt}, std::move(tail));
    // The tail extends along -Z, where a negative turn about X lowers its end.
    tailGo->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-s.tailDroop), vec3(1, 0, 0)));
    rig->joints[AnimalRig::Tail] = tailGo->transform();

    // Has to come after all joints are placed and turned, because the rig animates from what it
    // reads here.
    rig->CaptureRestPose();
    return root;
}

} // namespace content
