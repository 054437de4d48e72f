#pragma once

// Gives the layout (TextMetrics) the measure of the fonts text is drawn with: DejaVu Sans through
// SDL_ttf, measured once per line at a reference size and scaled. Idempotent.
void InstallTextMeasurer();
