#pragma once

// Builders of the scenes around the game: the transition (loading) scene and the home screen.
void BuildTransitionScene();
void BuildHomeScene();
