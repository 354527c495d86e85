#pragma once
// Hooks the sensitivity analysis into the application: its window (the
// splitter frame, found by its parameters view), its Profile Settings page
// and its two printable views.
void RegisterSensitivity();
