/*
 * Draws the object with a given id, either as a sprite or as a rendered picture of its prefab. Two
 * child graphics are made once, and an update activates the one that fits the object's
 * configuration. A sprite is set at once, while a prefab picture is requested from the preview
 * cache and arrives through a callback. The cache's handle is held while the picture is in use and
 * goes back on disabling or before the next update.
 */
#include "screens/preview/ObjectPreview.h"

#include <cmath>

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/config/ConfigManager.h"
#include "screens/helpers/SpriteLoader.h"

namespace {

// A child graphic of the preview: reused when a copy of the preview brought it along.
template <class T>
T& MakeChild(Engine::SceneObject& parent, const char* name, bool stretched) {
    // Looks the child up by name first, so a copied preview does not end up with two of each.
    Engine::SceneObject* child = parent.Find(name);
    if (child == nullptr) {
        child = Engine::SceneObject::Create(name, &parent);
    }
    // Stays hidden until there is something to draw; the transform is reset because a reused child
    // may carry old values.
    child->SetActive(false);
    child->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    child->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    child->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    Engine::RectTransform* rect = child->GetRectTransform();
    if (rect == nullptr) {
        rect = &child->AddRectTransform();
    }
    // Anchors in opposite corners with a size of zero make the child fill its parent. The raw
    // image goes without this, since ShowPicture gives it an explicit size.
    if (stretched) {
        rect->lowerAnchor = {0.0f, 0.0f};
        rect->upperAnchor = {1.0f, 1.0f};
        rect->size = {0.0f, 0.0f};
        rect->anchoredPosition = {0.0f, 0.0f};
    }
    T* graphic = child->GetComponent<T>();
    if (graphic == nullptr) {
        graphic = &child->AddComponent<T>();
    }
    // Lets touches pass through to whatever handles them around the preview.
    graphic->raycastTarget = false;
    return *graphic;
}

} // namespace

void ObjectPreview::OnCreated() {
    Initialize();
}

void ObjectPreview::OnEnabled() {
    UpdateImage();
}

void ObjectPreview::OnDisabled() {
    ClearImage();
}

// Runs its body once. UpdateImage calls it as well, so the children exist even if an update comes
// before OnCreated.
void ObjectPreview::Initialize() {
    if (isInitialized) {
        return;
    }
    isInitialized = true;
    Engine::SceneObject& self = GetSceneObject();
    rectTransform = self.GetRectTransform();
    if (rectTransform == nullptr) {
        rectTransform = &self.AddRectTransform();
    }
    auto& sprite = MakeChild<Engine::Ui::Image>(self, Constants::IMAGE_CHILD, true);
    sprite.preserveAspect = true;
    image = &sprite;
    rawImage = &MakeChild<Engine::Ui::RawImage>(self, Constants::RAW_IMAGE_CHILD, false);
}

// Setting the same id again costs nothing. On a preview that is not live the id is only stored,
// and OnEnabled draws it later.
void ObjectPreview::SetObjectID(const std::string& value) {
    if (!objectId.empty() && objectId == value) {
        return;
    }
    objectId = value;
    if (IsLive()) {
        UpdateImage();
    }
}

void ObjectPreview::UpdateImage() {
    Initialize();
    // The old handle must go back before UpdateRawTexture overwrites it, or it could no longer be
    // returned.
    ClearImage();
    if (objectId.empty()) {
        return;
    }
    const DataModel::ConfigEntity* entry = ConfigManager::GetConfig(objectId);
    if (entry == nullptr) {
        return;
    }
    Engine::Ui::Image* sprite = image.Get();
    Engine::Ui::RawImage* picture = rawImage.Get();
    if (sprite == nullptr || picture == nullptr) {
        return;
    }
    // The info picture wins over the prefab when an object has both, which avoids a render.
    if (entry->hasInfo() && !entry->info().image.empty()) {
        sprite->sprite = SpriteLoader::GetSprite(entry->info().image);
        sprite->GetSceneObject().SetActive(true);
        picture->GetSceneObject().SetActive(false);
        sprite->color = color;
    } else if (entry->hasPrefab() && !entry->prefab().path.empty()) {
        // Hidden before the request, not after: if the cache delivers within the call, ShowPicture
        // has already switched the picture on and it must stay so.
        picture->GetSceneObject().SetActive(false);
        UpdateRawTexture(entry->prefab().path);
        sprite->GetSceneObject().SetActive(false);
        picture->color = color;
    }
}

void ObjectPreview::UpdateRawTexture(const std::string& prefabPath) {
    // The render size is this object's own size in whole units, fractions dropped: 120.7 by 80.2
    // asks for 120 by 80.
    const Engine::Rect rect = rectTransform->GetRect();
    PrefabPreviewDefinition definition{
        prefabPath, {static_cast<int>(rect.width), static_cast<int>(rect.height)}};
    PrefabPreviewCache& cache = PrefabPreviewCache::Instance();
    // Remembers which cache gave the handle, so that ClearImage returns it to the same one, or to
    // none if that cache is gone.
    handleOwner = &cache;
    currentTextureHandle = cache.GetPreview(
        std::move(definition),
        [this](const std::shared_ptr<Engine::Texture>& texture) { ShowPicture(texture); });
}

void ObjectPreview::ShowPicture(const std::shared_ptr<Engine::Texture>& texture) {
    Engine::Ui::RawImage* picture = rawImage.Get();
    if (picture == nullptr || !texture) {
        return;
    }
    picture->texture = texture;
    picture->GetSceneObject().SetActive(true);
    Engine::RectTransform* pictureRect = picture->GetSceneObject().GetRectTransform();
    const Engine::Rect rect = rectTransform->GetRect();
    const float w = rect.width;
    const float h = rect.height;
    // Fits the picture inside the rectangle without distortion. A 2:1 texture in 100 by 200 would
    // need a width of 400, so the width decides and it becomes 100 by 50. A square one in 200 by
    // 100 is limited by the height and becomes 100 by 100.
    const float ratio =
        static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    pictureRect->anchoredPosition = {0.0f, 0.0f};
    pictureRect->size =
        w < ratio * h ? Engine::Vector2{w, w / ratio} : Engine::Vector2{ratio * h, h};
}

void ObjectPreview::ClearImage() {
    // The handle shows whether a cached picture is in use, so a second call in a row does nothing.
    if (currentTextureHandle == nullptr) {
        return;
    }
    if (PrefabPreviewCache* cache = handleOwner.Get()) {
        cache->ReturnHandle(currentTextureHandle);
    }
    if (Engine::Ui::RawImage* picture = rawImage.Get()) {
        picture->texture = nullptr;
    }
    currentTextureHandle = nullptr;
    handleOwner = nullptr;
}

// Gives the texture now visible, the rendered picture first. A graphic hidden by itself or by a
// parent does not count, and for a sprite the result is the texture it is cut from.
std::shared_ptr<const Engine::Texture> ObjectPreview::Texture() const {
    const Engine::Ui::RawImage* picture = rawImage.Get();
    if (picture != nullptr && picture->GetSceneObject().IsActiveInHierarchy()) {
        return picture->texture;
    }
    const Engine::Ui::Image* sprite = image.Get();
    if (sprite != nullptr && sprite->GetSceneObject().IsActiveInHierarchy() && sprite->sprite) {
        return sprite->sprite->texture;
    }
    return nullptr;
}

void ObjectPreview::RegisterType() {
    // Loading writes `objectId` directly, past SetObjectID, so the first drawing comes from
    // OnEnabled. The colour goes through a function because it has to be parsed from its JSON
    // form.
    Engine::ComponentRegistry::Instance()
        .Register<ObjectPreview>("ObjectPreview")
        .Field("objectId", &ObjectPreview::objectId)
        .Field("color", std::function<void(ObjectPreview&, const Engine::Json&)>(
                            [](ObjectPreview& preview, const Engine::Json& value) {
                                preview.color = Engine::Ui::Graphic::ReadColor(value);
                            }));
}
