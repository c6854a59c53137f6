#pragma once
// A UI element that shows a configured object by its configuration id: its sprite when the
// configuration gives one ("Info" image), otherwise the shared off-screen picture of its template
// ("Prefab" path), fitted inside the element with the picture's aspect. It draws through two
// children it makes itself, "_Image" for sprites and "_RawImage" for pictures.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "screens/preview/PrefabPreviewCache.h"

class ObjectPreview final : public Engine::Component {
public:
    class Constants {
    public:
        static constexpr const char* IMAGE_CHILD = "_Image";
        static constexpr const char* RAW_IMAGE_CHILD = "_RawImage";
    };

    /// The configuration id of the object shown.
    std::string objectId;
    /// Tint of the graphic in use.
    Engine::Color color = Engine::Color::White();

    ObjectPreview() = default;
    ObjectPreview(const ObjectPreview& other)
        : Component(other)
        , objectId(other.objectId)
        , color(other.color) {}

    const std::string& ObjectID() const { return objectId; }
    /// Shows another object (nothing happens for the id already shown).
    void SetObjectID(const std::string& value);

    /// The picture shown: the rendered one while the raw image is showing, else the sprite's
    /// texture while the image is, else null.
    std::shared_ptr<const Engine::Texture> Texture() const;

    Engine::Ui::Image* ImageChild() const { return image.Get(); }
    Engine::Ui::RawImage* RawImageChild() const { return rawImage.Get(); }
    /// Whether a rendered picture is held (its handle not given back yet).
    bool HoldsPicture() const { return currentTextureHandle != nullptr; }

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Initialize();
    void UpdateImage();
    void UpdateRawTexture(const std::string& prefabPath);
    void ClearImage();
    void ShowPicture(const std::shared_ptr<Engine::Texture>& picture);

    Engine::Handle<Engine::Ui::Image> image;
    Engine::Handle<Engine::Ui::RawImage> rawImage;
    Engine::RectTransform* rectTransform = nullptr;
    PrefabPreviewCache::TextureHandle* currentTextureHandle = nullptr;
    // The cache that handed out the handle: a handle of a cache that is gone is only forgotten.
    Engine::Handle<PrefabPreviewCache> handleOwner;
    bool isInitialized = false;
};
