#pragma once
// Hooks the Monte Carlo analysis into the application: its window (found by
// its statistics grid), its page of the profile settings and the views it
// prints.
void RegisterMonteCarlo();
