/*
 * Puts up a card in an advert's place and takes it down on the cross or the back key. show closes
 * the card that current finds, builds a canvas that outlives scene loads and puts the component on
 * its root; close destroys that root. While enabled, the component holds the input capture, and
 * its update answers the back key.
 */
#include "game/services/ad_placeholder_card.h"

#include "engine/core/field.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/services/overlay_ui.h"

namespace game {
namespace {

constexpr engine::Color kBackdrop{0.15f, 0.45f, 0.75f, 1};
constexpr engine::Color kWriting{1, 1, 1, 1};

}  // namespace

void AdPlaceholderCard::describe(engine::TypeBuilder<AdPlaceholderCard>& t) {
  t.method("close", &AdPlaceholderCard::close);
}

AdPlaceholderCard* AdPlaceholderCard::current(engine::World& world) {
  for (AdPlaceholderCard* card : world.findObjectsOfType<AdPlaceholderCard>()) {
    // A card already on its way out does not count as up, so show does not try to close it again.
    if (!card->isBeingDestroyed()) return card;
  }
  return nullptr;
}

AdPlaceholderCard* AdPlaceholderCard::show(engine::World& world, std::string kind) {
  if (AdPlaceholderCard* old = current(world)) old->close();
  engine::GameObject* root = makeOverlayCanvas(world, "AdPlaceholderCard", kSortingOrder);
  world.dontDestroyOnLoad(root);
  // The backdrop catches every press, so nothing of the scene's own interface is pressed
  // through the card.
  engine::GameObject* backdrop = makeFullRect(*root, "Backdrop");
  addOverlayImage(*backdrop, kBackdrop);
  addOverlayText(*makeOverlayRect(*backdrop, "Title", {0, 90}, {1000, 150}), "ADVERT", 120,
                 kWriting);
  addOverlayText(*makeOverlayRect(*backdrop, "Kind", {0, -40}, {1000, 60}), kind, 40, kWriting);
  addOverlayText(*makeOverlayRect(*backdrop, "Note", {0, -120}, {1000, 50}),
                 "A stand-in: a real advert would show here. Press the cross to go back.", 26,
                 kWriting);
  auto* card = root->addComponent<AdPlaceholderCard>();
  card->kind_ = kind;
  makeOverlayButton(*backdrop, "Close",
                    {640 - 24 - kCloseButtonSide / 2, 400 - 24 - kCloseButtonSide / 2},
                    kCloseButtonSide, "art/button_close.svg", "", 0, card,
                    [ref = engine::Ref<AdPlaceholderCard>(card)] {
                      // The handler holds a Ref and tests it, so a press that arrives after the
                      // card is gone does nothing.
                      if (ref) ref->close();
                    });
  engine::logInfo("ads", "ads: stand-in card up for " + kind);
  return card;
}

void AdPlaceholderCard::close() {
  // The cross and the back key can both ask in one frame; the second request ends here, without
  // another log line or destroy.
  if (isBeingDestroyed()) return;
  engine::logInfo("ads", "ads: stand-in card for " + kind_ + " closed");
  world().destroy(&gameObject());
}

void AdPlaceholderCard::onEnable() {
  world().system<engine::Input>().capture(*this);
}

void AdPlaceholderCard::onDisable() {
  world().system<engine::Input>().release(*this);
}

void AdPlaceholderCard::update() {
  const auto& input = world().system<engine::Input>();
  // Named so that it lasts to the end of update: an unnamed temporary would be gone before
  // backDown is read.
  const engine::Input::ModalRead all(input);
  if (input.backDown()) close();
}

}  // namespace game
