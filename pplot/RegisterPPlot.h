#pragma once
// Hooks the parametric plotter into the program: its window, its settings
// page and its print sections.

void RegisterPPlot();
