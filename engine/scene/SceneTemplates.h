#pragma once
// Object trees described in JSON (templates, panel sets, scene contents) and the templates loaded
// by resource path ("Prefabs/UnitBase" is resources/Prefabs/UnitBase.json).
//
// One object of a tree:
//   {
//     "name": "Card", "active": true, "tag": "Untagged", "layer": 5,
//     "transform": {"position": {"x":0,"y":0,"z":0}, "rotation": {"x":0,"y":0,"z":90},
//                   "scale": {"x":1,"y":1,"z":1}},
//     "rectTransform": {"lowerAnchor": {"x":0,"y":0}, "upperAnchor": {"x":1,"y":1},
//                       "pivot": {"x":0.5,"y":0.5}, "anchoredPosition": {"x":0,"y":0},
//                       "size": {"x":100,"y":40}},
//     "components": [{"type": "Spinner", "enabled": true, "fields": {"speed": 2, "target": "Body/Arm"}}],
//     "children": [ ... ]
//   }
// Every member may be left out (defaults: "SceneObject", active, "Untagged", layer 0, identity
// placement, no rect transform). "rotation" holds Euler angles in degrees.
// A reference field holds a path of child names from the tree's root ("" is the root itself), a
// template by resource path as {"resource": "Prefabs/X"} (with "path" for an object inside it), or
// null. A component reference takes the named object's component of the field's type.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/Json.h"

namespace Engine {

class SceneObject;

class SceneTemplates {
public:
    /// A detached tree built from JSON: components created by type name through the component
    /// registry, fields filled, references resolved. Unknown component types and fields that do
    /// not read are written to the engine log as errors and left out; the rest of the tree stands.
    static std::unique_ptr<SceneObject> Build(const Json& tree);

    /// The template stored at a resource path, loaded once and kept (never live, never updated);
    /// null when there is no such resource or it is not an object tree (nothing is kept then, so
    /// the next call tries again).
    static SceneObject* Load(std::string_view resourcePath);
    static bool IsLoaded(std::string_view resourcePath);

    /// Instantiates the template at a path under `parent` (null: top level of the active scene);
    /// null when no template loads.
    static SceneObject* Instantiate(std::string_view resourcePath, SceneObject* parent = nullptr);
    /// Builds a tree from JSON straight into the scene under `parent`.
    static SceneObject* InstantiateTree(const Json& tree, SceneObject* parent = nullptr);

    /// Forgets every loaded template (tests, and a change of the resources root).
    static void Clear();
};

} // namespace Engine
