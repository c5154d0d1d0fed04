#pragma once

namespace game {

// The ride selection, the park's and the shop front's signs, the shop's entrance and the horse
// carousel.
void registerParkNavigationTypes();

// The carousel's rule for the monkey: once the horses stand still, every character seated on
// one can still be taken off and stands where the child can see it.
void registerParkNavigationInvariants();

}  // namespace game
