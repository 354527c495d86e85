#pragma once
// The key names of the analyses' stored data, one constant per key: the
// analyses, the run-information and list sections, and the fields of
// specifications, parameters, sweeps, discrete tables and sensitivity
// results, with a few separators and comparison operators. Two keys read
// "Profile": the profile list's and the optimizer specification's.

#include <string>

namespace corvant::model::keys {

// Separators.
extern const std::string kTab;
extern const std::string kQuote;
extern const std::string kOpenParenthesis;
extern const std::string kCloseParenthesis;
// Plot positions.
extern const std::string kBasePos;
extern const std::string kConstPos;
extern const std::string kIsMeasurement;
// Analyses.
extern const std::string kSensitivity;
extern const std::string kOptimizer;
extern const std::string kMonteCarlo;
extern const std::string kSmoke;
extern const std::string kParametricPlot;
// Profiles and curve fit.
extern const std::string kProfiles;
extern const std::string kName;
extern const std::string kProfile;
extern const std::string kReferenceFile;
extern const std::string kColumnName;
extern const std::string kCurveFit;
// State and status.
extern const std::string kState;
extern const std::string kDynamic;
extern const std::string kOn;
extern const std::string kOff;
extern const std::string kIsValid;
extern const std::string kIsGoal;
extern const std::string kYes;
extern const std::string kNo;
extern const std::string kSeverity;
extern const std::string kGraph;
extern const std::string kNotes;
// Goal values.
extern const std::string kNom;
extern const std::string kMax;
extern const std::string kMin;
extern const std::string kWeight;
// Sweeps.
extern const std::string kSweepType;
extern const std::string kLinear;
extern const std::string kLogDec;
extern const std::string kLogOct;
extern const std::string kStep;
extern const std::string kValues;
extern const std::string kSweepMode;
extern const std::string kSweepFile;
extern const std::string kSortOrder;
extern const std::string kPlotInformation;
extern const std::string kSortLocked;
extern const std::string kSortIndex;
extern const std::string kSweepStatus;
extern const std::string kSweepVariable;
extern const std::string kIncrement;
extern const std::string kPoints;
// Parameters.
extern const std::string kRefDes;
extern const std::string kParam;
extern const std::string kUnknownParam;
// Discrete tables.
extern const std::string kTables;
extern const std::string kDisTable;
extern const std::string kDisAlias;
extern const std::string kDisType;
// Sensitivity results.
extern const std::string kRelSens;
extern const std::string kAbsSens;
extern const std::string kRelSensLinearBar;
extern const std::string kAbsSensLinearBar;
extern const std::string kRelSensLogBar;
extern const std::string kAbsSensLogBar;
// Data collection.
extern const std::string kSimDataSaveOptions;
extern const std::string kSimDataFilterNodeOptions;
// Run information and lists.
extern const std::string kRunInfo;
extern const std::string kRunType;
extern const std::string kLastRunTime;
extern const std::string kParameters;
extern const std::string kMeasurements;
extern const std::string kCurveFitMeasurements;
// Optimizer specifications.
extern const std::string kCurrent;
extern const std::string kSpec;
extern const std::string kSpec2;
extern const std::string kSpecProfile;
extern const std::string kError;
extern const std::string kLocked;
extern const std::string kEngine;
// Comparison operators.
extern const std::string kEqual;
extern const std::string kLessOrEqual;
extern const std::string kGreaterOrEqual;

}  // namespace corvant::model::keys
