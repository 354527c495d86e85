#pragma once
// What a measurement text must be before a grid takes it: no longer than a
// profile takes (server/profile/MeasurementNames.h), which every grid holds
// to; and where the measurement is written whole (the measurement dialog,
// the sensitivity grid) not empty, one line and its parentheses paired.
// Everything else (the functions it calls, the nodes it names) the analysis
// server judges when it runs the measurement, and the grid then marks the
// row with its reason.

#include <string>
#include <string_view>

#include "platform/grid/GridTypes.h"

class CGXGridCore;
class CString;

// A check of a measurement text: true for a text it takes; false with a
// short reason otherwise.
using MeasurementTextCheck = bool (*)(std::string_view text, std::string& reason);

// No longer than a profile takes.
bool CheckMeasurementLength(std::string_view text, std::string& reason);
// Not empty, one line, no longer than a profile takes, parentheses paired.
bool CheckMeasurementText(std::string_view text, std::string& reason);

// For a measurement typed into a grid's cell or the measurement dialog:
// true when the check takes it; else false, after a message box that quotes
// the text and says why.
bool AcceptMeasurementText(const CString& text, MeasurementTextCheck check = CheckMeasurementText);

// For a grid's OnValidateCell: false, after AcceptMeasurementText said why,
// when nCol is the grid's measurement column nMeasurementCol and the
// current cell's editor holds a measurement the check refuses. An emptied
// cell is left to the refusal of every cell a row needs.
bool AcceptEditedMeasurement(CGXGridCore& grid, ROWCOL nCol, ROWCOL nMeasurementCol,
                             MeasurementTextCheck check = CheckMeasurementLength);
