/*
 * Writes the optimizer's run history in the open profile. Append rebuilds every error curve to one
 * point per history entry and inserts the new runs ahead of the next run's entry; the other
 * methods rewrite only that last entry. Each method holds the store's lock throughout and does
 * nothing when the profile is closed, where Append gives -1. Lists are edited as copies and put
 * back with Replace, together with the optimizer's retired-objects bin.
 */
#include "server/engines/optimizer/run/RunHistory.h"

#include <algorithm>
#include <cfloat>

#include "server/engines/common/RunFailures.h"

namespace corvant::server::opt {

const double kNoError = DBL_MAX;

namespace {

// An error curve as Append rebuilds it, from a stored COptErrors or from a run's new point; Is
// matches a point by profile, name and curve-fit flag together, so a trace fit and a measurement
// of one name stay separate curves.
struct KeptCurve {
  std::string profile;
  std::string name;
  bool curveFit = false;
  std::vector<double> points;

  bool Is(const ErrorPoint& point) const {
    return point.curveFit == curveFit && point.name == name && point.profile == profile;
  }
};

}  // namespace

int RunHistory::Append(const std::vector<RunRecord>& runs) {
  auto access = store_.Lock();
  if (!access.IsOpen()) return -1;
  OptimizerSection& section = access->optimizer;
  // The entries done, leaving out the last one, the next run's; it is also the number of the first
  // appended run, e.g. 4 entries give done = 3 and the new runs become 3, 4 and so on.
  const std::size_t done = section.runs.size() - 1;

  std::vector<KeptCurve> curves;
  section.errors.ForEach([&](const COptErrors& errors) {
    KeptCurve curve;
    errors.profName(curve.profile);
    errors.name(curve.name);
    errors.isCurveFit(curve.curveFit);
    errors.errors(curve.points);
    // The points of the runs done, without the next run's placeholder.
    curve.points.resize(done, kNoError);
    curves.push_back(std::move(curve));
  });
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (const ErrorPoint& point : runs[r].errors) {
      auto found = std::find_if(curves.begin(), curves.end(), [&](const KeptCurve& curve) { return curve.Is(point); });
      if (found == curves.end()) {
        // A curve first seen in run r gets kNoError for each earlier entry, done + r of them.
        curves.push_back({point.profile, point.name, point.curveFit, std::vector<double>(done + r, kNoError)});
        found = curves.end() - 1;
      }
      // Pads the earlier runs that gave this curve no point; a second point for the same curve in
      // one run cuts off the first, so the later value stays.
      found->points.resize(done + r, kNoError);
      found->points.push_back(point.value);
    }
  }
  ObjectList<COptErrors> fresh;
  for (KeptCurve& curve : curves) {
    // Each curve ends with one point per entry: with done = 3 and two runs, five points plus the
    // next run's placeholder.
    curve.points.resize(done + runs.size(), kNoError);
    curve.points.push_back(kNoError);
    auto errors = std::make_unique<COptErrors>();
    errors->setProfName(curve.profile.c_str());
    errors->setName(curve.name.c_str());
    errors->setIsCurveFit(curve.curveFit);
    errors->setErrors(std::move(curve.points));
    fresh.Add(std::move(errors));
  }
  RetiredObjects& bin = access.Bin(Analysis::Optimizer);
  section.errors.Replace(std::move(fresh), bin);
  for (const RunRecord& run : runs) {
    OptimizerRun entry;
    entry.engine = engine_;
    entry.specifications = run.specifications;
    entry.parameters = run.parameters;
    // Inserted before the last entry, so the next run's entry stays last and the runs keep their
    // order.
    section.runs.insert(section.runs.end() - 1, std::move(entry));
  }
  return static_cast<int>(done);
}

void RunHistory::MakeNextRun(const RunRecord& run) {
  auto access = store_.Lock();
  if (!access.IsOpen()) return;
  OptimizerRun& next = access->optimizer.NextRun();
  RetiredObjects& bin = access.Bin(Analysis::Optimizer);
  next.specifications.Replace(run.specifications, bin);
  next.parameters.Replace(run.parameters, bin);
}

void RunHistory::NoteInNextRun(const std::vector<RecordNote>& specifications,
                               const std::vector<RecordNote>& parameters, bool keepValues) {
  auto access = store_.Lock();
  if (!access.IsOpen()) return;
  OptimizerRun& next = access->optimizer.NextRun();
  ObjectList<COptSpecification> noted = next.specifications;
  for (const RecordNote& note : specifications) {
    // Notes whose position lies beyond the list are skipped.
    if (note.record >= noted.size()) continue;
    COptSpecification& specification = noted[note.record];
    specification.setSeverity(note.severity);
    specification.setNotes(note.notes.c_str());
    if (keepValues) continue;
    for (auto setter : {&COptSpecification::setNominal, &COptSpecification::setCurrent, &COptSpecification::setError,
                        &COptSpecification::setErrorRel}) {
      (specification.*setter)("");
    }
  }
  ObjectList<COptParameter> notedParameters = next.parameters;
  for (const RecordNote& note : parameters) {
    // Parameters get only severity and notes; their values are never cleared.
    if (note.record >= notedParameters.size()) continue;
    notedParameters[note.record].setSeverity(note.severity);
    notedParameters[note.record].setNotes(note.notes.c_str());
  }
  RetiredObjects& bin = access.Bin(Analysis::Optimizer);
  next.specifications.Replace(std::move(noted), bin);
  next.parameters.Replace(std::move(notedParameters), bin);
}

void RunHistory::NoteLostDataInNextRun(const std::string& why) {
  auto access = store_.Lock();
  if (!access.IsOpen()) return;
  OptimizerRun& next = access->optimizer.NextRun();
  ObjectList<COptSpecification> noted = next.specifications;
  for (std::size_t i = 0; i < noted.size(); ++i) {
    bool on = false;
    noted[i].state(on);
    // Only specifications whose state is on are noted; the others keep their notes.
    if (!on) continue;
    std::string notes;
    noted[i].notes(notes);
    // The existing notes and the reason go through NotesWithLostData, whose result replaces the
    // notes.
    noted[i].setNotes(NotesWithLostData(notes, why).c_str());
  }
  next.specifications.Replace(std::move(noted), access.Bin(Analysis::Optimizer));
}

}  // namespace corvant::server::opt
