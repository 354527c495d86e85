/*
 * Checks CGXStyle's merge modes, the defaults of left-out attributes, equality together with
 * hashing, and how numeric values are stored as text.
 */
#include <gtest/gtest.h>

#include "platform/grid/GXStyle.h"

TEST(GXStyleTest, ModifyTypesTreatIncludedAttributesOnly) {
  CGXStyle cell;
  cell.SetValue("a").SetReadOnly(TRUE);
  CGXStyle change;
  change.SetValue("b").SetTextColor(RGB(1, 2, 3));

  CGXStyle over = cell;
  over.ChangeStyle(change, gxOverride);
  EXPECT_EQ(over.GetValue(), "b");
  EXPECT_TRUE(over.GetReadOnly());
  EXPECT_EQ(over.GetTextColor(), RGB(1, 2, 3));

  // gxApplyNew takes only what the cell lacks: the value stays "a", while the text colour, absent
  // before, comes in.
  CGXStyle fill = cell;
  fill.ChangeStyle(change, gxApplyNew);
  EXPECT_EQ(fill.GetValue(), "a");
  EXPECT_TRUE(fill.GetIncludeTextColor());

  // gxExclude drops from the cell each attribute that change includes, here the value, and keeps
  // the rest.
  CGXStyle gone = cell;
  gone.ChangeStyle(change, gxExclude);
  EXPECT_FALSE(gone.GetIncludeValue());
  EXPECT_TRUE(gone.GetIncludeReadOnly());

  CGXStyle copy = cell;
  copy.ChangeStyle(change, gxCopy);
  EXPECT_EQ(copy, change);
}

TEST(GXStyleTest, FontAndUserAttributesMergeOneByOne) {
  CGXStyle cell;
  cell.SetFont(CGXFont().SetFaceName("Symbol")).SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, "tip");
  CGXStyle standard;
  standard.SetFont(CGXFont().SetFaceName("Sans").SetSize(9).SetBold(FALSE)).SetUserAttribute(3773, 255L);
  // The font merges field by field: the cell's face name stays and the size comes from standard.
  // User attributes merge by id, and a number set as 255L reads back as the text "255"; an id set
  // on neither style reads as empty and is not included.
  cell.ChangeStyle(standard, gxApplyNew);
  EXPECT_EQ(cell.GetFont().GetFaceName(), "Symbol");
  EXPECT_EQ(cell.GetFont().GetSize(), 9);
  EXPECT_EQ(cell.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT), "tip");
  EXPECT_EQ(cell.GetUserAttribute(3773), "255");
  EXPECT_EQ(cell.GetUserAttribute(9999), "");
  EXPECT_FALSE(cell.GetIncludeUserAttribute(9999));
}

TEST(GXStyleTest, EqualStylesHashAlike) {
  CGXStyle a;
  a.SetInterior(CGXBrush(RGB(230, 230, 230)).SetPattern(26)).SetReadOnly(TRUE);
  CGXStyle b;
  b.SetReadOnly(TRUE).SetInterior(CGXBrush(RGB(230, 230, 230)).SetPattern(26));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  // Dropping only the pattern from the brush is enough to make the two styles unequal.
  b.SetInterior(CGXBrush(RGB(230, 230, 230)));
  EXPECT_NE(a, b);
}

TEST(GXStyleTest, AnAttributeLeftOutReadsAsItsDefault) {
  CGXStyle dropped;
  dropped.SetValue("a").SetTextColor(RGB(1, 2, 3)).SetFont(CGXFont().SetWeight(FW_BOLD).SetFaceName("Symbol"));
  dropped.SetIncludeValue(FALSE);
  // Excluding a font that names only the weight removes the weight and keeps the face name.
  dropped.ChangeStyle(CGXStyle().SetTextColor(RGB(9, 9, 9)).SetFont(CGXFont().SetBold(FALSE)), gxExclude);
  EXPECT_EQ(dropped.GetValue(), "");
  EXPECT_EQ(dropped.GetTextColor(), CGXStyle().GetTextColor());
  EXPECT_EQ(dropped.GetFont().GetWeight(), CGXFont().GetWeight());
  EXPECT_EQ(dropped.GetFont().GetFaceName(), "Symbol");
}

TEST(GXStyleTest, ANumberIsStoredAsItsTextAndAZeroWithoutASign) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{4.7e3, "4700"}, {-0.5, "-0.5"}, {0.0, "0"}, {-0.0, "0"}, {1.0 / 3.0, "0.333333333333333"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CGXStyle().SetValue(c.value).GetValue(), c.text) << c.text;
  }
}
