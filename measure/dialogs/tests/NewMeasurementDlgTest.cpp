// The new-measurement dialog as a user works it: the profiles, the output
// variables and their filter, the function categories, inserting at the
// caret, and OK with what it refuses.

#include "measure/dialogs/NewMeasurementDlg.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "measure/dialogs/tests/MeasurementDialogFixture.h"
#include "platform/mfc/ListBox.h"
#include "platform/win32/ModalDialog.h"

namespace corvant::measure::testing {
namespace {

// Reads every row of a list box in display order, so a test can compare the list's whole contents
// at once.
std::vector<std::string> Items(CListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    items.push_back(text.str());
  }
  return items;
}

// Drives a real CNewMeasurementDlg inside the fixture's application. Each helper sends the message
// the control itself would send to its parent, so the dialog's own handlers run as they would for
// a user.
class NewMeasurementDlgTest : public MeasurementDialogTest {
 protected:
  // Runs the dialog; the action works it as a user would before the button
  // that ends it is pressed.
  INT_PTR Run(CNewMeasurementDlg& dialog, int button, const std::function<void()>& action) {
    // The queued answer runs the action once the modal loop is up, then ends the dialog with the
    // given button, so DoModal returns that button. The action is called within DoModal, while
    // Run's argument is still alive.
    m_interaction.QueueDialogAnswer(button, [&](corvant::platform::ModalDialog&) { action(); });
    return dialog.DoModal();
  }
  template <class Control>
  static Control& Item(CNewMeasurementDlg& dialog, int id) {
    // The id must name a control of class Control, since the cast's result is dereferenced as it
    // is.
    return *dynamic_cast<Control*>(dialog.GetDlgItem(id));
  }
  static std::string Text(CNewMeasurementDlg& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
  }
  // Hands a made-up message to PreTranslateMessage, the path by which the dialog sees keys and
  // mouse-ups in its child controls. Only the target window, message and wParam are set;
  // everything else stays zero.
  static void Press(CNewMeasurementDlg& dialog, UINT message, WPARAM key, int id) {
    MSG msg{};
    msg.hwnd = dialog.GetDlgItem(id)->GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    dialog.PreTranslateMessage(&msg);
  }
  // Types into the filter (the edit reports the change) and, optionally, presses Enter there.
  static void Filter(CNewMeasurementDlg& dialog, const char* text, bool enter) {
    // Setting the text sends no notification, so EN_CHANGE is sent by hand, as the edit would send
    // it, to start the find-while-typing.
    dialog.SetDlgItemText(CNewMeasurementDlg::kFilterEdit, text);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CNewMeasurementDlg::kFilterEdit, EN_CHANGE),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(CNewMeasurementDlg::kFilterEdit)->GetSafeHwnd()));
    if (enter) Press(dialog, WM_KEYDOWN, VK_RETURN, CNewMeasurementDlg::kFilterEdit);
  }
  static void Tick(CNewMeasurementDlg& dialog, int box, bool on) {
    CButton& button = Item<CButton>(dialog, box);
    // SetCheck changes the box silently, so BN_CLICKED follows to make the dialog rebuild the
    // variable list from the box's new state.
    button.SetCheck(on ? 1 : 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(box, BN_CLICKED), reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
  }
  // A click on an item of a list inserts it.
  static void Click(CNewMeasurementDlg& dialog, int list, const char* item) {
    CListBox& box = Item<CListBox>(dialog, list);
    // FindStringExact from -1 searches the whole list; the item is expected to be there for the
    // click to mean anything.
    box.SetCurSel(box.FindStringExact(-1, item));
    // The dialog inserts on the button-up, not on the selection change, so the selection is set
    // first and the button-up sent after.
    Press(dialog, WM_LBUTTONUP, 0, list);
  }
  static void SelectCategory(CNewMeasurementDlg& dialog, const char* category) {
    CComboBox& combo = Item<CComboBox>(dialog, CNewMeasurementDlg::kCategoryCombo);
    combo.SetCurSel(combo.FindStringExact(-1, category));
    // CBN_SELENDOK is the notification on which the dialog refills the function list for the
    // chosen category; SetCurSel alone does not trigger it.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CNewMeasurementDlg::kCategoryCombo, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  }
  static std::string Caret(CNewMeasurementDlg& dialog) {
    CEdit& edit = Item<CEdit>(dialog, CNewMeasurementDlg::kExpressionEdit);
    int start = 0;
    int end = 0;
    // Only the end of the selection is used, so with a collapsed selection the bar marks where the
    // next insertion goes.
    edit.GetSel(start, end);
    std::string text = Text(dialog, CNewMeasurementDlg::kExpressionEdit);
    // For example, with "Risetime()" in the edit and the caret after the opening parenthesis (end
    // 9), the result is "Risetime(|)".
    return text.insert(static_cast<std::size_t>(end), "|");
  }
};

// With no profile asked for, both profiles are listed by file name and the first is selected. The
// first is ac1.sim, though it was added second.
TEST_F(NewMeasurementDlgTest, AMeasurementIsWrittenForALowerCasedProfileFromTheGoalFunctionsAndVariables) {
  ASSERT_NE(grid, nullptr);
  CNewMeasurementDlg dialog(grid, "", "", 0);
  const INT_PTR result = Run(dialog, IDOK, [&] {
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "New Measurement");
    CComboBox& profiles = Item<CComboBox>(dialog, CNewMeasurementDlg::kProfileCombo);
    ASSERT_EQ(profiles.GetCount(), 2);
    CString first;
    profiles.GetLBText(0, first);
    EXPECT_EQ(first, "ac1.sim");
    EXPECT_EQ(profiles.GetCurSel(), 0) << "no profile asked for: the first";
    // The definitions of the selected profile; "Measurements" shows its goal functions.
    CComboBox& categories = Item<CComboBox>(dialog, CNewMeasurementDlg::kCategoryCombo);
    // Three categories because the trace mode is 0. Index 2 is the measurements category, shown by
    // default.
    EXPECT_EQ(categories.GetCount(), 3);
    EXPECT_EQ(categories.GetCurSel(), 2);
    // SetCurSel sends no notification, so CBN_SELENDOK is sent to make the dialog load tran1.sim's
    // definitions, whose goal function is Risetime(1).
    profiles.SetCurSel(1);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CNewMeasurementDlg::kProfileCombo, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(profiles.GetSafeHwnd()));
    const std::vector<std::string> goals = Items(Item<CListBox>(dialog, CNewMeasurementDlg::kFunctionList));
    EXPECT_NE(std::find(goals.begin(), goals.end(), "Risetime(1)"), goals.end());
    // A goal function goes in with its parentheses empty and the caret inside, ready for the
    // argument.
    Click(dialog, CNewMeasurementDlg::kFunctionList, "Risetime(1)");
    EXPECT_EQ(Caret(dialog), "Risetime(|)");
    // The variable fills the parentheses, and the caret moves past the closing one.
    Click(dialog, CNewMeasurementDlg::kVariableList, "V(out)");
    EXPECT_EQ(Caret(dialog), "Risetime(V(out))|");
  });
  EXPECT_EQ(result, IDOK);
  // The profile that was selected when OK was pressed is reported by its file name.
  EXPECT_EQ(dialog.GetSelectedProfileName(), "tran1.sim");
  EXPECT_EQ(dialog.GetExpression(), "Risetime(V(out))");
}

TEST_F(NewMeasurementDlgTest, TheOperatorsAndMacrosInsertCallTemplatesWithTheCaretInside) {
  // Asking for TRAN1 selects tran1.sim, whose beginning it matches despite the difference in case.
  CNewMeasurementDlg dialog(grid, "TRAN1", "", 0);
  Run(dialog, IDCANCEL, [&] {
    SelectCategory(dialog, CNewMeasurementDlg::kOperatorsCategory);
    // The operator entry is listed with blanks between its slots, but goes in without them, with
    // the caret at the first argument.
    Click(dialog, CNewMeasurementDlg::kFunctionList, "PWR( , )");
    EXPECT_EQ(Caret(dialog), "PWR(|,)");
    // The variable goes at the caret, and the caret then jumps past the comma to the second
    // argument.
    Click(dialog, CNewMeasurementDlg::kVariableList, "I(Q1:b)");
    EXPECT_EQ(Caret(dialog), "PWR(I(Q1:b),|)");
    SelectCategory(dialog, CNewMeasurementDlg::kMacrosCategory);
    CListBox& macros = Item<CListBox>(dialog, CNewMeasurementDlg::kFunctionList);
    // Macro entries show the whole definition, so FindString's prefix match is used. Clicking
    // inserts only the name with empty parentheses, with the caret inside.
    ASSERT_NE(macros.FindString(-1, "SQ(x) = x*x"), LB_ERR);
    macros.SetCurSel(macros.FindString(-1, "SQ(x) = x*x"));
    Press(dialog, WM_LBUTTONUP, 0, CNewMeasurementDlg::kFunctionList);
    EXPECT_EQ(Caret(dialog), "PWR(I(Q1:b),SQ(|))");
  });
  EXPECT_EQ(dialog.GetSelectedProfileName(), "tran1.sim") << "the profile asked for, found by its beginning";
}

TEST_F(NewMeasurementDlgTest, TheFilterFindsWhileTypingAndFiltersOnEnterWithWildcards) {
  CNewMeasurementDlg dialog(grid, "", "", 0);
  Run(dialog, IDCANCEL, [&] {
    CListBox& variables = Item<CListBox>(dialog, CNewMeasurementDlg::kVariableList);
    const std::vector<std::string> all = Items(variables);
    // Three voltages for the nodes 1, out and in. Five currents: one for each two-pin device, R1
    // and K1, and one for each of Q1's three pins. Three power entries, one per device. Two field
    // entries of K1. That makes 13.
    EXPECT_EQ(all.size(), 3u + 5u + 3u + 2u) << "voltages, currents, power and the fields of K1";
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kCountLabel), "13 items");
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kFullListLabel), "Full List");
    // The filter starts as a lone star, which matches everything.
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kFilterEdit), "*");

    // Typing a prefix selects the first matching item but leaves every item in the list.
    Filter(dialog, "V(o", false);
    ASSERT_NE(variables.GetCurSel(), LB_ERR);
    CString found;
    variables.GetText(variables.GetCurSel(), found);
    EXPECT_EQ(found, "V(out)");
    EXPECT_EQ(Items(variables), all) << "typing finds, it does not filter";
    // Enter on a text with no wildcard resets the filter to a star and keeps the full list.
    Press(dialog, WM_KEYDOWN, VK_RETURN, CNewMeasurementDlg::kFilterEdit);
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kFilterEdit), "*") << "a text without wildcards is no filter";
    EXPECT_EQ(Items(variables), all);

    // With a star the text becomes a pattern. Only V(out) matches V(o*, so the labels switch to a
    // partial list of one item.
    Filter(dialog, "V(o*", true);
    EXPECT_EQ(Items(variables), std::vector<std::string>{"V(out)"});
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kFullListLabel), "Partial List");
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kCountLabel), "1 items");

    // The pattern keeps each item with a 1 after an opening parenthesis, listed in alphabetical
    // order. B(K1) and H(K1) would match, but they stay out because the fields are listed only
    // when the dialog opens.
    Filter(dialog, "*(*1*", true);
    const std::vector<std::string> ones{"I(K1)", "I(Q1:b)", "I(Q1:c)", "I(Q1:e)", "I(R1)", "V(1)",
                                        "W(K1)", "W(Q1)", "W(R1)"};
    EXPECT_EQ(Items(variables), ones) << "the fields are listed only when the dialog opens";
    // Unticking voltages removes V(1), the one listed voltage. Ticking again brings back only the
    // voltages that match the pattern.
    Tick(dialog, CNewMeasurementDlg::kVoltagesBox, false);
    EXPECT_EQ(Items(variables).size(), ones.size() - 1) << "only the listed voltages go";
    Tick(dialog, CNewMeasurementDlg::kVoltagesBox, true);
    EXPECT_EQ(Items(variables), ones) << "the matching voltages come back";

    // A blank filter on Enter goes back to the star and the full list. That list now lacks the two
    // fields: 13 - 2 = 11 items.
    Filter(dialog, " ", true);
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kFilterEdit), "*");
    EXPECT_EQ(Text(dialog, CNewMeasurementDlg::kFullListLabel), "Full List");
    EXPECT_EQ(Items(variables).size(), all.size() - 2);
  });
}

// The kind boxes' state outlives the dialog even after Cancel, so the next dialog opens with
// currents unticked and no item beginning with I.
TEST_F(NewMeasurementDlgTest, TheKindBoxesKeepTheirStateForTheNextDialogAfterCancelToo) {
  {
    CNewMeasurementDlg dialog(grid, "", "", 0);
    Run(dialog, IDCANCEL, [&] { Tick(dialog, CNewMeasurementDlg::kCurrentsBox, false); });
  }
  CNewMeasurementDlg next(grid, "", "", 0);
  Run(next, IDCANCEL, [&] {
    EXPECT_EQ(Item<CButton>(next, CNewMeasurementDlg::kCurrentsBox).GetCheck(), 0);
    for (const std::string& item : Items(Item<CListBox>(next, CNewMeasurementDlg::kVariableList)))
      EXPECT_NE(item[0], 'I') << item;
    // Ticks currents again, since the next dialog would otherwise inherit the unticked box, as
    // shown above.
    Tick(next, CNewMeasurementDlg::kCurrentsBox, true);
  });
}

TEST_F(NewMeasurementDlgTest, TraceModeLeavesOutTheMeasurementsAndNamesItselfSo) {
  struct ModeCase {
    const char* expression;
    int traceMode;
    const char* caption;
    int categories;
    int selected;
  };
  // Trace mode 1 drops the measurements category, leaving two and selecting the first. A non-empty
  // expression turns New into Edit in the caption.
  for (const ModeCase& c : {ModeCase{"", 1, "New Trace Expression", 2, 0},
                            ModeCase{"V(out)", 1, "Edit Trace Expression", 2, 0},
                            ModeCase{"V(out)", 0, "Edit Measurement", 3, 2}}) {
    CNewMeasurementDlg dialog(grid, "", c.expression, c.traceMode);
    Run(dialog, IDCANCEL, [&] {
      CString caption;
      dialog.GetWindowText(caption);
      EXPECT_EQ(caption, c.caption);
      CComboBox& categories = Item<CComboBox>(dialog, CNewMeasurementDlg::kCategoryCombo);
      EXPECT_EQ(categories.GetCount(), c.categories) << c.caption;
      EXPECT_EQ(categories.GetCurSel(), c.selected) << c.caption;
    });
  }
}

TEST_F(NewMeasurementDlgTest, OkRefusesAnEmptyOrUnpairedMeasurementAndStaysOpen) {
  CNewMeasurementDlg dialog(grid, "", "", 0);
  // Each refused OK shows a message box. These two answers acknowledge the refusals so that the
  // dialog carries on.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  // The dialog answers run in order. The first OK meets the empty expression, the second an
  // unclosed parenthesis, and the third a balanced expression.
  m_interaction.QueueDialogAnswer(IDOK);
  m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog&) {
    dialog.SetDlgItemText(CNewMeasurementDlg::kExpressionEdit, "max(v(out)");
  });
  m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog&) {
    dialog.SetDlgItemText(CNewMeasurementDlg::kExpressionEdit, "max(v(out))");
  });
  // DoModal returns only after the third OK, the only one whose expression is accepted.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetExpression(), "max(v(out))");
  // Exactly two refusals: one for the empty text, one for the unclosed parenthesis, in that order.
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 2u);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("it is empty"), std::string::npos);
  EXPECT_NE(m_interaction.MessageBoxes()[1].text.find("is not closed"), std::string::npos);
}

TEST_F(NewMeasurementDlgTest, WithoutAViewTheDialogOffersTheFunctionsAlone) {
  // Without a grid there is no design to read: no profiles and no variables. The operator category
  // still lists its 33 entries, and the selected profile name is empty.
  CNewMeasurementDlg dialog(nullptr, "", "", 0);
  Run(dialog, IDCANCEL, [&] {
    EXPECT_EQ(Item<CComboBox>(dialog, CNewMeasurementDlg::kProfileCombo).GetCount(), 0);
    EXPECT_EQ(Item<CListBox>(dialog, CNewMeasurementDlg::kVariableList).GetCount(), 0);
    SelectCategory(dialog, CNewMeasurementDlg::kOperatorsCategory);
    EXPECT_EQ(Item<CListBox>(dialog, CNewMeasurementDlg::kFunctionList).GetCount(), 33);
  });
  EXPECT_EQ(dialog.GetSelectedProfileName(), "");
}

}  // namespace
}  // namespace corvant::measure::testing
