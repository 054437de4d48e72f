#pragma once

// Builders of the scenes around the game: the transition (loading) scene, the home screen and
// the simple level list that stands in for the map when the build has none.
void BuildTransitionScene();
void BuildHomeScene();
void BuildLevelListScene();
