// Scene: a set of game objects loaded together; the engine keeps the active scene, the scene of
// objects that survive loads, and the hidden scene holding templates.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Normal, Persistent, Templates };

    Scene(std::string name, int buildIndex, Kind kind);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Kind kind() const { return kind_; }
    // Objects of a template scene never run and are never found.
    bool isRuntime() const { return kind_ != Kind::Templates; }
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> GetRootGameObjects() const;
    // Every object of the scene, in creation order.
    std::vector<GameObject*> objects() const;
    size_t objectCount() const { return objects_.size() - holes_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class Instantiator;
    // Appends an object; it remembers its place so that taking it out costs O(1).
    void Adopt(std::unique_ptr<GameObject> object);
    // Takes an object out, leaving a hole that Compact closes; readers of objects_ skip holes.
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Closes the holes (keeping creation order) when there are many of them, or always when forced.
    void Compact(bool force);

    std::string name_;
    int buildIndex_;
    Kind kind_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t holes_ = 0;
};

} // namespace engine
