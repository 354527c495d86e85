/*
 * Drives a tree control, built from an in-memory dialog template, through item insertion, walking,
 * data, images, state, hit testing and click notifications. The fixture registers the template as
 * a preferred DIALOG resource under the id the dialog is created with. It then shows the dialog
 * and looks the tree up by control id, so every test works on one tree pointer. CTreeDialog is the
 * parent that receives NM_CLICK and NM_RCLICK, and on a right click it hit-tests the point a test
 * stored in clickAt. ChildTexts turns one level of children into strings, so order checks compare
 * plain vectors.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/PreferredResources.h"

namespace {

// Dialog id; it has to match the resource name string given to PreferredResources in the fixture,
// or Create finds no template.
constexpr UINT kTreeDialog = 31320;
// Control id of the tree in the template; notifications arrive with idFrom equal to it, hence the
// 200 in the expected event strings.
constexpr int kTree = 200;

// Template text as PreferredResources reads it: a caption, a size and one control line giving id,
// class, empty text, rectangle and styles.
const char* kTreeTemplate =
    "caption \"Tree\"\n"
    "size 200 200\n"
    "control 200 SysTreeView32 \"\" 5 5 180 180 TVS_HASBUTTONS TVS_HASLINES TVS_LINESATROOT WS_BORDER\n";

// Records the tree's notifications and, on a right click, the item under the
// point the test clicked, as a page finds it from the cursor.
class CTreeDialog : public CDialog {
 public:
  CTreeDialog() : CDialog(kTreeDialog) {}
  // Notifications in arrival order, one "NM_CLICK id" or "NM_RCLICK id" string each.
  std::vector<std::string> events;
  // Client point the right-click handler hit-tests; the test sets it before clicking, because the
  // handler does not read the cursor.
  CPoint clickAt;
  // Item HitTest found at clickAt during the last right click; it is null until one arrives or
  // when nothing is under the point.
  HTREEITEM clicked = nullptr;

 protected:
  void OnTreeClick(NMHDR* header, LRESULT*) { events.push_back("NM_CLICK " + std::to_string(header->idFrom)); }
  // Logs the click, then resolves the item at clickAt through the tree's own HitTest; a result of
  // 1 tells the tree the parent handled the click.
  void OnTreeRightClick(NMHDR* header, LRESULT* result) {
    events.push_back("NM_RCLICK " + std::to_string(header->idFrom));
    // static_cast suffices because the fixture has already checked, with dynamic_cast, that the
    // control with this id is a CTreeCtrl.
    auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
    UINT flags = 0;
    clicked = tree->HitTest(clickAt, &flags);
    *result = 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeDialog, CDialog)
  ON_NOTIFY(NM_CLICK, kTree, OnTreeClick)
  ON_NOTIFY(NM_RCLICK, kTree, OnTreeRightClick)
END_MESSAGE_MAP()

class TreeCtrlTest : public ::testing::Test {
 protected:
  // The application must exist before the dialog is created, and the dialog is shown before any
  // test measures item rectangles.
  void SetUp() override {
    corvant::testing::TestApplication();
    ASSERT_TRUE(dialog_.Create(kTreeDialog));
    dialog_.ShowWindow(SW_SHOW);
    // A null result means the control is not a CTreeCtrl, and the ASSERT stops the test before any
    // tree call.
    tree_ = dynamic_cast<CTreeCtrl*>(dialog_.GetDlgItem(kTree));
    ASSERT_NE(tree_, nullptr);
  }
  void TearDown() override { dialog_.DestroyWindow(); }

  // Goes from GetChildItem through GetNextSiblingItem until null, so the vector shows sibling
  // order; grandchildren are not visited.
  std::vector<std::string> ChildTexts(HTREEITEM parent) const {
    std::vector<std::string> texts;
    for (HTREEITEM item = tree_->GetChildItem(parent); item; item = tree_->GetNextSiblingItem(item)) {
      texts.push_back(tree_->GetItemText(item).GetString());
    }
    return texts;
  }

  // Declared before dialog_, so the template is registered before the dialog member is built and
  // stays registered until after it is destroyed.
  corvant::testing::PreferredResources resources_{{"DIALOG", "31320", kTreeTemplate}};
  CTreeDialog dialog_;
  CTreeCtrl* tree_ = nullptr;
};

TEST_F(TreeCtrlTest, ItemsAreWalkedByParentChildAndSibling) {
  const HTREEITEM root = tree_->InsertItem("Constants", 0, 0);
  const HTREEITEM second = tree_->InsertItem("b", 1, 1, root);
  // TVI_FIRST puts "a" ahead of "b", even though "a" is inserted later.
  const HTREEITEM first = tree_->InsertItem("a", 1, 1, root, TVI_FIRST);
  const HTREEITEM third = tree_->InsertItem("c", 1, 1, root, TVI_LAST);
  // Inserting after second places "b2" between "b" and "c", giving a, b, b2, c.
  const HTREEITEM between = tree_->InsertItem("b2", 1, 1, root, second);
  // The leaf hangs under "b", so root has four children and the tree holds six items.
  const HTREEITEM leaf = tree_->InsertItem("1e-06", 3, 3, second);
  ASSERT_NE(leaf, nullptr);

  EXPECT_EQ(tree_->GetRootItem(), root);
  EXPECT_EQ(tree_->GetChildItem(TVI_ROOT), root);
  EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"a", "b", "b2", "c"}));
  EXPECT_EQ(tree_->GetChildItem(root), first);
  EXPECT_EQ(tree_->GetNextItem(second, TVGN_NEXT), between);
  EXPECT_EQ(tree_->GetPrevSiblingItem(first), nullptr);
  EXPECT_EQ(tree_->GetNextSiblingItem(third), nullptr);
  EXPECT_EQ(tree_->GetParentItem(leaf), second);
  EXPECT_EQ(tree_->GetParentItem(root), nullptr);
  EXPECT_TRUE(tree_->ItemHasChildren(second));
  EXPECT_FALSE(tree_->ItemHasChildren(leaf));
  EXPECT_EQ(tree_->GetCount(), 6u);

  // An item to insert after must be a child of the parent named.
  EXPECT_EQ(tree_->InsertItem("x", 1, 1, root, leaf), nullptr);

  // Deleting "b" also removes its child leaf, so the count drops from 6 to 4.
  EXPECT_TRUE(tree_->DeleteItem(second));
  EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"a", "b2", "c"}));
  EXPECT_EQ(tree_->GetCount(), 4u);
  EXPECT_TRUE(tree_->DeleteAllItems());
  EXPECT_EQ(tree_->GetRootItem(), nullptr);
  EXPECT_EQ(tree_->GetCount(), 0u);
}

TEST_F(TreeCtrlTest, ItemsKeepTheirDataImagesTextAndState) {
  QImage strip(64, 16, QImage::Format_ARGB32);
  strip.fill(qRgb(0, 0, 200));
  CImageList images;
  // A 64x16 strip added to a 16x16 list yields four images, indexes 0 to 3, and Add returns the
  // first index, 0.
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 4, 0));
  CBitmap bitmap;
  bitmap.Image() = strip;
  ASSERT_EQ(images.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 0);
  // No list was set before, so SetImageList returns null as the previous one.
  EXPECT_EQ(tree_->SetImageList(&images, TVSIL_NORMAL), nullptr);
  EXPECT_EQ(tree_->GetImageList(TVSIL_NORMAL), &images);

  const HTREEITEM root = tree_->InsertItem("root", 0, 0);
  const HTREEITEM child = tree_->InsertItem("child", 3, 3, root);
  // Inserted without image indexes, "plain" reads back image 0.
  const HTREEITEM plain = tree_->InsertItem("plain", root);
  EXPECT_EQ(tree_->GetItemData(child), 0u);
  EXPECT_TRUE(tree_->SetItemData(child, 0x10002));
  EXPECT_EQ(tree_->GetItemData(child), 0x10002u);
  int image = -1;
  int selected = -1;
  ASSERT_TRUE(tree_->GetItemImage(plain, image, selected));
  EXPECT_EQ(image, 0);
  EXPECT_TRUE(tree_->SetItemImage(child, 2, 2));
  ASSERT_TRUE(tree_->GetItemImage(child, image, selected));
  EXPECT_EQ(image, 2);
  EXPECT_EQ(selected, 2);
  EXPECT_TRUE(tree_->SetItemText(plain, "renamed"));
  EXPECT_EQ(tree_->GetItemText(plain), "renamed");
  // The first child of the only top-level item is "child"; a non-null icon shows that the image
  // list reaches the Qt widget.
  auto* widget = qobject_cast<QTreeWidget*>(tree_->GetWidget());
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->topLevelItem(0)->child(0)->icon(0).isNull());

  EXPECT_EQ(tree_->GetItemState(root, TVIS_EXPANDED), 0u);
  EXPECT_TRUE(tree_->Expand(root, TVE_EXPAND));
  EXPECT_EQ(tree_->GetItemState(root, TVIS_EXPANDED), TVIS_EXPANDED);
  EXPECT_TRUE(tree_->SelectItem(child));
  EXPECT_EQ(tree_->GetSelectedItem(), child);
  // TVGN_CARET with a null item returns the selection, the same as GetSelectedItem.
  EXPECT_EQ(tree_->GetNextItem(nullptr, TVGN_CARET), child);
  EXPECT_EQ(tree_->GetItemState(child, TVIS_SELECTED), TVIS_SELECTED);
  EXPECT_TRUE(tree_->SelectItem(nullptr));
  EXPECT_EQ(tree_->GetSelectedItem(), nullptr);
  // TVE_TOGGLE collapses the root that was expanded earlier.
  EXPECT_TRUE(tree_->Expand(root, TVE_TOGGLE));
  EXPECT_EQ(tree_->GetItemState(root, TVIS_EXPANDED), 0u);
}

TEST_F(TreeCtrlTest, HitTestFindsTheItemUnderAClientPoint) {
  const HTREEITEM root = tree_->InsertItem("Constants", 0, 0);
  const HTREEITEM child = tree_->InsertItem("R1::r", 1, 1, root);
  // child is never expanded, so hidden has no visible row and GetItemRect fails for it.
  const HTREEITEM hidden = tree_->InsertItem("1000", 3, 3, child);
  tree_->Expand(root, TVE_EXPAND);

  CRect rootRow;
  CRect childText;
  // FALSE asks for the whole row and TRUE for the text bounds only; the probes below are taken
  // from the text rectangle.
  ASSERT_TRUE(tree_->GetItemRect(root, &rootRow, FALSE));
  ASSERT_TRUE(tree_->GetItemRect(child, &childText, TRUE));
  CRect below;
  EXPECT_FALSE(tree_->GetItemRect(hidden, &below, TRUE));
  EXPECT_GT(childText.top, rootRow.top);

  UINT flags = 0;
  EXPECT_EQ(tree_->HitTest(childText.CenterPoint(), &flags), child);
  EXPECT_TRUE(flags & TVHT_ONITEM);
  // A point right of the text on the same row still finds the item, with only TVHT_ONITEMRIGHT
  // set.
  EXPECT_EQ(tree_->HitTest(CPoint(childText.right + 20, childText.CenterPoint().y), &flags), child);
  EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
  // Two pixels left of the text fall in the indent or on the expand button, so either flag passes.
  EXPECT_EQ(tree_->HitTest(CPoint(childText.left - 2, childText.CenterPoint().y), &flags), child);
  EXPECT_TRUE(flags & (TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON));

  CRect client;
  tree_->GetClientRect(&client);
  // A point near the bottom of the client area, below the last row, returns null with exactly
  // TVHT_NOWHERE.
  EXPECT_EQ(tree_->HitTest(CPoint(client.CenterPoint().x, client.bottom - 3), &flags), nullptr);
  EXPECT_EQ(flags, TVHT_NOWHERE);
  // A negative y lies above the client area; an x past the right edge sets TVHT_TORIGHT.
  EXPECT_EQ(tree_->HitTest(CPoint(5, -10), &flags), nullptr);
  EXPECT_TRUE(flags & TVHT_ABOVE);
  EXPECT_EQ(tree_->HitTest(CPoint(client.right + 10, 5), &flags), nullptr);
  EXPECT_TRUE(flags & TVHT_TORIGHT);
}

TEST_F(TreeCtrlTest, ClicksTellTheParentWhichControl) {
  const HTREEITEM root = tree_->InsertItem("Constants", 0, 0);
  const HTREEITEM leaf = tree_->InsertItem("2.5", 3, 3, root);
  tree_->Expand(root, TVE_EXPAND);
  CRect text;
  ASSERT_TRUE(tree_->GetItemRect(leaf, &text, TRUE));
  // The leaf's text centre gives the right-click handler an item to find.
  dialog_.clickAt = text.CenterPoint();

  auto* widget = qobject_cast<QTreeWidget*>(tree_->GetWidget());
  ASSERT_NE(widget, nullptr);
  // Item rectangles are taken in the tree widget's coordinates, while the event goes to the
  // viewport, so the point is mapped into the viewport first.
  const QPoint at = widget->viewport()->mapFrom(widget, QPoint(text.CenterPoint().x, text.CenterPoint().y));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget->viewport()->mapToGlobal(at));
  QApplication::sendEvent(widget->viewport(), &menu);
  // The left click is made by emitting itemClicked directly, after the context-menu event, so the
  // expected order is NM_RCLICK then NM_CLICK.
  emit widget->itemClicked(widget->topLevelItem(0), 0);

  EXPECT_EQ(dialog_.events, (std::vector<std::string>{"NM_RCLICK 200", "NM_CLICK 200"}));
  // clicked equals leaf only if the handler's HitTest ran while the right-click notification was
  // dispatched.
  EXPECT_EQ(dialog_.clicked, leaf);
}

}  // namespace
