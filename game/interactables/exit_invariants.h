#pragma once

namespace game {

// The rules of the ways out of a building scene, kept in every frame of play: a way out, once
// begun, is on its way (waiting for the curtain or loading) and is begun only once, unless its
// scene could not be loaded; and the curtain never stays shut over a scene one can play, that
// is, once shut, a way out is on its way.
void registerExitInvariants();

}  // namespace game
