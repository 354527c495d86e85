#pragma once
// Controls that keep the classic look inside themed windows draw with the
// visual theme switched off: nothing is themed for the scope's lifetime, and
// everything (non-client areas, controls and web content) after it.

class CClassicLookScope {
 public:
  CClassicLookScope();
  ~CClassicLookScope();
  CClassicLookScope(const CClassicLookScope&) = delete;
  CClassicLookScope& operator=(const CClassicLookScope&) = delete;
};
