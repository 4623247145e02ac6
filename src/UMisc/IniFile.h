#pragma once

// The settings-file engine behind ReadIniStr and friends (in progress).
