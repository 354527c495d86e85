#pragma once
// Hooks the Smoke analysis into the application: its window (the Smoke
// grid in its frame), its page of the profile settings and its print
// section. Called once from the program's main before start-up, and by the
// tests that need the window.
void RegisterSmoke();
