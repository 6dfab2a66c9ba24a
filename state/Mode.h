// Mode: how a mission group is played: each mission with a kill target and a reward, or endless
// hunting paid per kill.
#pragma once

enum class Mode { MissionMode = 0, Survival = 1 };
