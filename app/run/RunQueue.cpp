// The batch run's queue, its exit options and its output file.

#include "app/run/RunQueue.h"

#include "platform/win32/PathName.h"

void CRunQueue::SetExitOptions(int position, bool exitAfterRun, bool prompt, bool noSave) {
  m_position = position;
  // unwrittenOutput starts empty; only EndBatch fills it.
  m_exit = {exitAfterRun, prompt, noSave, {}};
  if (position == -1) m_queue.clear();
}

std::optional<AnalysisType> CRunQueue::TakeNext() {
  if (m_position < 0 || m_position >= static_cast<int>(m_queue.size())) return std::nullopt;
  // The post-increment hands out the current entry and moves on: at position 0 of
  // {AnalysisSensitivity} it returns that analysis, and the next call returns none.
  return static_cast<AnalysisType>(m_queue[static_cast<size_t>(m_position++)]);
}

bool CRunQueue::OpenOutput(const char* path) {
  CloseOutput();
  // A null path leaves the file closed, so the call answers false before m_outputPath is set.
  if (path) m_outputFile.open(corvant::platform::ToNativePath(path), std::ios::out | std::ios::trunc);
  if (!m_outputFile.is_open()) return false;
  m_outputPath = path;
  m_pOutput = std::make_unique<CDumpContext>(&m_outputFile);
  return true;
}

void CRunQueue::FlushOutput() {
  if (m_pOutput) m_pOutput->Flush();
}

CRunQueue::Exit CRunQueue::EndBatch() {
  CloseOutput();
  Exit exit = m_exit;
  if (m_outputFailed) exit.unwrittenOutput = m_outputPath;
  // Reset so that the next batch reports only its own failures.
  m_outputFailed = false;
  SetExitOptions(-1, false, false, false);
  return exit;
}

void CRunQueue::CloseOutput() {
  if (m_pOutput) m_pOutput->Flush();
  m_pOutput.reset();
  if (!m_outputFile.is_open()) return;
  // A write the device refused (a full disk) shows only in the stream's state.
  m_outputFile.close();
  if (m_outputFile.fail()) m_outputFailed = true;
  // Clears the error flags once m_outputFailed has recorded them, so the next open starts from a
  // fresh state.
  m_outputFile.clear();
}
