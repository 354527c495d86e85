#pragma once
// The page a profile's printouts are laid out on: the paper's orientation
// and the margins from the paper's edges. A profile whose page was never
// set keeps none (orientation 0), and its file holds no such member, as it
// did before profiles kept their page.

#include "server/datamodel/SectionData.h"

class CPageSetupData : public corvant::server::datamodel::SectionDataOf<CPageSetupData> {
 public:
  static constexpr const char* kClassName = "CPageSetupData";
  // As the printer settings count them.
  static constexpr int kPortrait = 1;
  static constexpr int kLandscape = 2;

  // 1 portrait, 2 landscape; 0 for no page kept.
  int orientation(int& v) const { return Read(orientation_, v); }
  // In thousandths of an inch.
  int leftMargin(int& v) const { return Read(leftMargin_, v); }
  int topMargin(int& v) const { return Read(topMargin_, v); }
  int rightMargin(int& v) const { return Read(rightMargin_, v); }
  int bottomMargin(int& v) const { return Read(bottomMargin_, v); }

  int setOrientation(int v) { return Write(orientation_, v); }
  int setLeftMargin(int v) { return Write(leftMargin_, v); }
  int setTopMargin(int v) { return Write(topMargin_, v); }
  int setRightMargin(int v) { return Write(rightMargin_, v); }
  int setBottomMargin(int v) { return Write(bottomMargin_, v); }

  // Nothing to keep, nor anything a newer release wrote: the profile's file
  // leaves the member out.
  bool IsUnset() const { return orientation_ == 0 && PreservedFields().empty(); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "orientation", orientation_, "leftMargin", leftMargin_, "topMargin", topMargin_, "rightMargin",
              rightMargin_, "bottomMargin", bottomMargin_);
  }

 private:
  int orientation_ = 0;
  int leftMargin_ = 0;
  int topMargin_ = 0;
  int rightMargin_ = 0;
  int bottomMargin_ = 0;
};
