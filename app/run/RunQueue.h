#pragma once
// The state of a batch run that the manager owns: which analyses are queued
// and which runs next, how many analyses have ended, what the batch does at
// its end, and the batch's "Output" file. It knows nothing of the server or
// the document: the manager starts the runs it hands out and carries out the
// exit it returns.
//
//   queue.SetExitOptions(0, true, false, true);
//   queue.SetQueue({AnalysisSensitivity});
//   while (std::optional<AnalysisType> next = queue.TakeNext()) Start(*next);
//   const CRunQueue::Exit exit = queue.EndBatch();

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/AnalysisType.h"
#include "platform/mfc/DumpContext.h"

class CRunQueue {
 public:
  // What the batch asked to happen at its end.
  struct Exit {
    bool exitAfterRun = false;
    bool prompt = false;
    bool noSave = false;
    // The output file, when not all of the batch's output reached it (a
    // full disk); empty when it did or there was none.
    std::string unwrittenOutput;
  };

  CRunQueue() = default;
  CRunQueue(const CRunQueue&) = delete;
  CRunQueue& operator=(const CRunQueue&) = delete;

  // A position of -1 is outside a batch, and also empties the queue.
  void SetExitOptions(int position, bool exitAfterRun, bool prompt, bool noSave);
  void SetQueue(std::vector<int> queue) { m_queue = std::move(queue); }
  const std::vector<int>& GetQueue() const { return m_queue; }
  bool InBatch() const { return m_position >= 0; }
  // The analysis at the position, the position moved past it; none when the
  // batch has no analysis left (or there is no batch).
  std::optional<AnalysisType> TakeNext();

  // An analysis ended (a pause ends none).
  void CountFinished() { ++m_finished; }
  int GetFinishedCount() const { return m_finished; }

  // Opens (truncating) the batch's output file, closing the one before;
  // false when it cannot be made.
  bool OpenOutput(const char* path);
  CDumpContext* GetOutput() const { return m_pOutput.get(); }
  void FlushOutput();
  // Closes the output file and forgets the exit options (and the queue),
  // returning them for the manager to carry out.
  Exit EndBatch();

 private:
  void CloseOutput();

  int m_position = -1;
  int m_finished = 0;
  std::vector<int> m_queue;
  Exit m_exit;
  std::string m_outputPath;
  bool m_outputFailed = false;
  std::ofstream m_outputFile;
  std::unique_ptr<CDumpContext> m_pOutput;
};
