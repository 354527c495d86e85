#pragma once
// The user-interface automation object: other programs of the suite have the
// program open a profile, show an analysis window, view the stress analysis
// of a simulation profile, add design parameters to the optimizer, and set
// the session name the cross-highlighting client connects with. Each request
// but the session name keeps its texts in the object and is posted to the
// object's hidden window, to be carried out by the user-interface thread
// (see RequestWindow.h). The texts of a later call replace those a request
// still waiting will use.

#include <string>

#include "app/automation/RequestWindow.h"
#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/dispatch/DispatchInterface.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Wnd.h"

// Carries the object's requests to its hidden window (wParam: the request).
extern const UINT WM_TEVRA_CORVANT_INTERNAL_MSG;

inline constexpr IID IID_ICorvant = corvant::com::GuidLiteral("{A6BB6903-4DA2-45D4-A6AC-D985924853C7}");
inline constexpr CLSID CLSID_CorvantDocument = corvant::com::GuidLiteral("{455F8437-DE2E-48D3-9EB0-DC1273F80A12}");

enum UiRequest : int {
  UiOpenProfile = 0,
  UiShowOptimizer = 1,
  UiShowSensitivity = 2,
  UiShowMonteCarlo = 3,
  UiShowSmoke = 4,
  UiViewStressAnalysis = 5,
  UiAddOptimizerParameters = 6,
  UiOpenViewOptimizer = 7,
  UiOpenViewStress = 8,
  UiOpenViewSensitivity = 9,
  UiOpenViewMonteCarlo = 10,
  UiOpenViewPPlot = 11,
};

class ICCorvUIInterface;

class ICCorvUIInterfaceWnd : public CWnd {
 public:
  static constexpr const char* kWindowName = "QXUIInterfaceWnd";
  static constexpr UINT kControlId = 500;

  explicit ICCorvUIInterfaceWnd(ICCorvUIInterface* object) : m_pObject(object) {}
  ~ICCorvUIInterfaceWnd() override { m_pObject = nullptr; }

 protected:
  // 0 when the request was carried out, 1 when it was dropped.
  afx_msg LRESULT OnUiRequest(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  ICCorvUIInterface* m_pObject;
};

class ICCorvUIInterface : public CCmdTarget, public corvant::com::AutomationObject {
 public:
  static constexpr const char* kProgId = "Norvane.Tevra.IQXUIInterface.16.6.0";
  // Every creation request of the running program gets a new object.
  static COleObjectFactory factory;

  // Holds the application while the object lives.
  ICCorvUIInterface();
  ~ICCorvUIInterface() override;

  // The posting members: 0 when posted, E_INVALIDARG for an empty profile
  // (or simulation-profile) name or a text beyond the size limit, E_FAIL
  // when the hidden window cannot be made. The texts within the limit are
  // kept even when the call is refused.
  long OpenProfile(const char* profileName, const char* profileList);
  long ShowOptimizerWindow(short nCmdShow);
  long ShowSensitivityWindow(short nCmdShow);
  long ShowMonteCarloWindow(short nCmdShow);
  long ShowSmokeWindow(short nCmdShow);
  long ViewStressAnalysis(const char* profileName);
  long AddOptimizerParameters(const char* parametersList);
  long OpenProfileViewOptimizer(const char* profileName, const char* profileList);
  long OpenProfileViewSmoke(const char* profileName, const char* profileList, const char* simName);
  long OpenProfileViewSensitivity(const char* profileName, const char* profileList);
  long OpenProfileViewMonteCarlo(const char* profileName, const char* profileList);
  long OpenProfileViewPplot(const char* profileName, const char* profileList);
  // Hands the session name to the application at once: 0, E_INVALIDARG
  // beyond the size limit, or E_FAIL without an application to take it.
  long SetDsxSessionName(const char* profileName);

  // Carries out a request with the kept texts; false for an unknown one.
  bool HandleRequest(int request);

  const std::string& GetProfileName() const { return m_strProfileName; }
  const std::string& GetProfileList() const { return m_strProfileList; }
  const std::string& GetParameterList() const { return m_strParameterList; }
  const std::string& GetSimProfileName() const { return m_strSimProfileName; }

  static const corvant::com::DispatchInterface& Interface();

 protected:
  const corvant::com::DispatchInterface& GetDispatchInterface() const override { return Interface(); }

 private:
  bool EnsureMessageWindow();
  long PostRequest(int request);
  // Posts an open of the kept profile, or answers E_FAIL without posting
  // when the profile does not read as one.
  long PostOpenRequest(int request);
  // Keeps the texts when they are within the limit; whether a profile name
  // was kept.
  bool KeepProfile(const char* profileName, const char* profileList);
  // Opens the kept profile (as given, or, with a list, the design's name
  // with the extension ".qxp"); true when the template gave a document.
  bool OpenProfileRequest();
  void ShowAnalysisRequest(int type);
  void ViewStressRequest();
  void AddParametersRequest();

  ICCorvUIInterfaceWnd* m_pWnd = nullptr;
  std::string m_strProfileName;
  std::string m_strProfileList;
  std::string m_strParameterList;
  std::string m_strSimProfileName;
};

// 1 while a request of the user-interface objects is carried out.
extern int g_uiRequestBusy;
