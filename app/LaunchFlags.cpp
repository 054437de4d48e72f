#include "LaunchFlags.h"

void AddLaunchOptions(CLI::App& cli, LaunchOptions& launch) {
    cli.add_option("--level", launch.level, "Start puzzle level N (1-120) directly");
    cli.add_flag("--endless", launch.endless, "Start an endless game directly");
    cli.add_option("--scene", launch.scene,
                   "Start in this scene: TransitionScene, HomeScene, LevelSelect or GameSceneHybrid");
    cli.add_option("--report", launch.reportPath, "Write a JSON summary of the game when the run ends");
    cli.add_option("--events", launch.eventsPath, "Write the game's event log, one line per event");
    cli.add_flag("--autoplay", launch.autoplay, "Let the bot play through the touch input");
    cli.add_option("--ads", launch.ads,
                   "Advertising: on, off (no banner, no interstitials) or fail (every load fails)");
    cli.add_flag("--fps", launch.showFps, "Show the frame rate (F3 switches it in a game)");
}
