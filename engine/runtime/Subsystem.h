// Subsystem: a part of the engine (physics, rendering, audio, input devices) hooked into the frame.
#pragma once

namespace engine {

class Component;
class Scene;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Start of a frame, before any behaviour runs (input devices poll here).
    virtual void FrameBegin() {}
    // After FixedUpdate of one fixed step (physics steps and reports contacts here).
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate, before the behaviours' OnGUI (the immediate-mode GUI starts its frame).
    virtual void GuiBegin() {}
    // After OnGUI: draw the frame.
    virtual void Render() {}
    // After OnGUI and end-of-frame routines.
    virtual void FrameEnd() {}
    virtual void ComponentAdded(Component* /*component*/) {}
    virtual void ComponentRemoved(Component* /*component*/) {}
    virtual void SceneUnloading(Scene& /*scene*/) {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

} // namespace engine
