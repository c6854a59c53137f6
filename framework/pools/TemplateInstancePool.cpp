/*
 * Keeps copies of one template in a pool of handles, supplying the functions that make and
 * deactivate them. Retrieval loops until it meets a live copy or the template is gone.
 */
#include "framework/pools/TemplateInstancePool.h"

namespace Tolv::Framework::Utils {

using Engine::Handle;
using Engine::SceneObject;

// The header declares model before pool, so the handle is set by the time the lambda copies it;
// swapping the two would capture an unset one.
TemplateInstancePool::TemplateInstancePool(SceneObject& source, Cloner clone)
    : model(&source)
    , pool(
          [modelHandle = model, clone = std::move(clone)]() -> Handle<SceneObject> {
              SceneObject* from = modelHandle.Get();
              if (from == nullptr) {
                  return {};
              }
              SceneObject* copy = clone(*from);
              copy->SetActive(false);
              return Handle<SceneObject>(copy);
          },
          [](Handle<SceneObject>& item) {
              if (SceneObject* o = item.Get()) {
                  o->SetActive(false);
              }
          }) {
}

SceneObject* TemplateInstancePool::Get() {
    while (true) {
        Handle<SceneObject> item = pool.Get();
        if (item.IsEmpty()) {
            return nullptr; // the template is gone: no copy could be made
        }
        // A handle that is not empty but yields null belonged to a destroyed copy; it is dropped
        // and the loop asks again.
        if (SceneObject* instance = item.Get()) {
            return instance;
        }
    }
}

} // namespace Tolv::Framework::Utils
