#pragma once
// Hooks the optimizer into the application at start-up: its page of the
// Profile Settings sheet and the reader of legacy optimizer data that the
// manager imports new profiles with.
void RegisterOptimizer();
