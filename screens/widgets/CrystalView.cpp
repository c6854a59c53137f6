/*
 * Runs a crystal through reset, opening clip and move, and raises OnOpened at the end. Show and
 * Open only start clips, and Show also puts the crystal back at its origin. The second half of the
 * opening begins when OpenAnimationCompleted is called, which starts a tween whose completion
 * raises the event. The three steps are registered by name so that they can be called from data.
 */
#include "screens/widgets/CrystalView.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"

CrystalView::CrystalView(const CrystalView& other)
    : Component(other)
    , OnOpened(other.OnOpened)
    , onOpenedTargets(other.onOpenedTargets)
    , anim(other.anim)
    , resetClipName(other.resetClipName)
    , openClipName(other.openClipName)
    , crystal(other.crystal)
    , openedPosition(other.openedPosition) {
}

void CrystalView::OnCreated() {
    // The listeners and their targets come from separate fields and must be joined before OnOpened
    // is raised.
    OnOpened.BindTargets(onOpenedTargets);
}

// World space, unlike openedPosition, which is an anchored position within the parent.
Engine::Vector3 CrystalView::CrystalPosition() const {
    const Engine::SceneObject* node = crystal.Get();
    return node != nullptr ? node->GetTransform().Position() : Engine::Vector3{};
}

void CrystalView::Show() {
    if (Engine::AnimationPlayer* player = anim.Get()) {
        player->Play(resetClipName);
    }
    // The opening move leaves the crystal at openedPosition, so the anchored position is put back
    // to zero for the next opening, even when there is no animation player.
    if (Engine::SceneObject* node = crystal.Get()) {
        if (Engine::RectTransform* rect = node->GetRectTransform()) {
            rect->anchoredPosition = {0.0f, 0.0f};
        }
    }
}

void CrystalView::Open() {
    if (Engine::AnimationPlayer* player = anim.Get()) {
        player->Play(openClipName);
    }
}

void CrystalView::OpenAnimationCompleted() {
    Engine::SceneObject* node = crystal.Get();
    // Without a crystal there is no move, and OnOpened is not raised either.
    if (node == nullptr) {
        return;
    }
    // The view may be destroyed during the 0.25 s move; the handle then yields null and the event
    // is skipped.
    Engine::Handle<CrystalView> self(this);
    Engine::Tweens::AnchorPos(*node, openedPosition, Constants::MOVE_DURATION).OnComplete([self] {
        if (CrystalView* view = self.Get()) {
            view->OnOpened.Invoke();
        }
    });
}

void CrystalView::RegisterType() {
    using Read = std::function<void(CrystalView&, const Engine::Json&)>;
    Engine::ComponentRegistry::Instance()
        .Register<CrystalView>("CrystalView")
        .Field("OnOpened",
               Read([](CrystalView& c, const Engine::Json& v) { c.OnOpened.ReadJson(v); }))
        .Reference("onOpenedTargets", &CrystalView::onOpenedTargets)
        .Reference("anim", &CrystalView::anim)
        .Field("resetClipName", &CrystalView::resetClipName)
        .Field("openClipName", &CrystalView::openClipName)
        .Reference("crystal", &CrystalView::crystal)
        .Field("openedPosition", &CrystalView::openedPosition);
    auto& methods = Engine::ComponentMethods::Instance();
    // These strings are lookup keys for callers such as the open clip's event, so they must stay
    // the same if a method is renamed.
    methods.Register<CrystalView>("Show", &CrystalView::Show);
    methods.Register<CrystalView>("Open", &CrystalView::Open);
    methods.Register<CrystalView>("OpenAnimationCompleted", &CrystalView::OpenAnimationCompleted);
}
