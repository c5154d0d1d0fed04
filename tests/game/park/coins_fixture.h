#pragma once

#include <string>
#include <vector>

#include "game/park/coin_entery.h"
#include "game/park/jucier_machine.h"
#include "game/park/piggy_bank.h"
#include "tests/game/park/park_fixture.h"

namespace game::park_test {

// The park's money built in code: a piggy bank at (-4, 0) whose coin edge sticks out at
// (-4, 1) and whose coins appear at (-2, -2.5); a vending machine's coin slot at (2, 1) with
// three goods at (-6, 3), (-4, 3) and (-2, 3); a juice machine "Juicer" at (5, 0) whose glass
// point is 0.5 below it, with its stream "Juicers" and its coin place at (6.5, -1).
class CoinsTest : public ParkGameTest {
 protected:
  static constexpr Vec3 kBank{-4, 0, 0};
  static constexpr Vec3 kCoinOut{-4, 1, 0};
  static constexpr Vec3 kCoinSpot{-2, -2.5f, 0};
  static constexpr Vec3 kSlot{2, 1, 0};
  static constexpr Vec3 kGoods[3] = {{-6, 3, 0}, {-4, 3, 0}, {-2, 3, 0}};
  static constexpr Vec3 kJuicer{5, 0, 0};
  static constexpr Vec3 kCoinPlace{6.5f, -1, 0};

  piggyBank* buildBank(int coinsGivenBefore) {
    record.coinsCounter = coinsGivenBefore;
    engine::World::BuildScope build(world);
    engine::GameObject* b = tapTarget("PiggyBank", kBank, {1.5f, 1.5f});
    coinOut = tapTarget("CoinOut", kCoinOut, {0.6f, 0.4f}, 6);
    coinOut->getComponent<engine::SpriteRenderer>()->setColor({1, 1, 1, 0});
    engine::GameObject* spot = world.createObject("CoinSpot");
    spot->transform().setPosition(kCoinSpot);
    coinTemplate = shelved("Coin", CoinEntery::kCoinTag, {0.5f, 0.5f}, true);
    bank = b->addComponent<piggyBank>();
    bank->coinOut = coinOut;
    bank->coinToBeGenerated = coinTemplate;
    bank->pos = &spot->transform();
    return bank;
  }

  CoinEntery* buildVending() {
    engine::World::BuildScope build(world);
    engine::GameObject* s = tapTarget("CoinSlot", kSlot, {1, 1});
    s->setLayer(engine::layers::kIgnoreRaycast);
    vending = s->addComponent<CoinEntery>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* good = tapTarget("Good" + std::to_string(i), kGoods[i], {1, 1}, 4);
      good->setTag(EatObject::kFoodTag);
      good->addComponent<DraggableObjectData>()->isAllow = false;
      controller->arrayOfObjectsToDrag.push_back(good->getComponent<engine::SpriteRenderer>());
      vending->items.push_back(good);
      goods.push_back(good);
    }
    return vending;
  }

  jucierMachine* buildJuicer() {
    engine::World::BuildScope build(world);
    machineArea = area("Juicer", kJuicer, {2, 2}, {kJuicer + Vec3{0, -0.5f, 0}});
    coinPlace = area("JuiceCoinPlace", kCoinPlace, {1, 1}, {kCoinPlace});
    engine::GameObject* s = world.createObject("Juicers");
    s->transform().setPosition(kJuicer + Vec3{0, 0.5f, 0});
    stream = s->addComponent<engine::SpriteRenderer>();
    stream->setSprite(namedSprite("stream", 0.2f, 1));
    stream->setColor({1, 1, 1, 0});
    juicer = machineArea->gameObject().addComponent<jucierMachine>();
    juicer->GlassFill = namedSprite("juice", 0.6f, 0.8f);
    juicer->CoinPlace = &coinPlace->transform();
    return juicer;
  }

  // An empty glass standing on the left, allowed onto the juice machine; its first child is
  // its juice, with no picture yet and no size.
  engine::GameObject* glass(Vec3 standing = {-6, -2.5f, 0}) {
    engine::GameObject* g = prop("Glass", standing, 0.8f, 20, {machineArea});
    engine::World::BuildScope build(world);
    engine::GameObject* juice = world.createObject("Juice", &g->transform());
    juice->addComponent<engine::SpriteRenderer>()->setSortingOrder(21);
    juice->transform().setLocalScale({0, 0, 1});
    return g;
  }
  // A coin lying on the left, allowed onto the juice machine's coin place.
  engine::GameObject* coin(Vec3 lying = {-7, -2.5f, 0}) {
    engine::GameObject* c = prop("Coin", lying, 0.5f, 20, {coinPlace});
    c->setTag(CoinEntery::kCoinTag);
    return c;
  }
  engine::Transform* juiceOf(engine::GameObject* g) { return g->transform().child(0); }
  float streamAlpha() const { return stream->color().a; }
  std::vector<engine::GameObject*> coinsOut() {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* r : world.roots()) {
      if (r->gameObject().name() == "Coin" && !r->gameObject().isBeingDestroyed())
        out.push_back(&r->gameObject());
    }
    return out;
  }

  piggyBank* bank = nullptr;
  engine::GameObject* coinOut = nullptr;
  engine::GameObject* coinTemplate = nullptr;
  CoinEntery* vending = nullptr;
  std::vector<engine::GameObject*> goods;
  jucierMachine* juicer = nullptr;
  engine::PolygonCollider2D* machineArea = nullptr;
  engine::PolygonCollider2D* coinPlace = nullptr;
  engine::SpriteRenderer* stream = nullptr;
};

}  // namespace game::park_test
