// The game module: components of the game register here as they arrive.
