// Claude Desktop and Codex as applications: installed, running, and Claude Desktop's restart.
#pragma once

#include "platform/workspace/Workspace.h"
#include "util/Clock.h"

namespace velotrine::AIConnect {

inline constexpr const char* claudeDesktopBundleID = "com.anthropic.claudefordesktop";
inline constexpr const char* codexBundleID = "com.openai.codex";

bool claudeDesktopInstalled(Workspace& workspace = Workspace::shared());
bool claudeDesktopRunning(Workspace& workspace = Workspace::shared());
bool codexInstalled(Workspace& workspace = Workspace::shared());

// Asks every running Claude Desktop to quit, waits up to 10 s for all of them, then opens it again.
// False when one is still running or the application's location is unknown; a failed open still
// counts as done. Blocks the caller while it waits, so it runs off the main thread.
bool restartClaudeDesktop(Workspace& workspace = Workspace::shared(), Sleeper& sleeper = SystemClock::shared());

} // namespace velotrine::AIConnect
