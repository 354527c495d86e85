/*
 * Frees and deep-copies the three texts of an EXCEPINFO, which are the only parts of it that own
 * memory.
 */
#include "platform/com/types/Dispatch.h"

namespace corvant::com {

void ClearExcepInfo(EXCEPINFO* info) {
  if (!info) return;
  SysFreeString(info->bstrSource);
  SysFreeString(info->bstrDescription);
  SysFreeString(info->bstrHelpFile);
  *info = EXCEPINFO();
}

void CopyExcepInfo(EXCEPINFO* target, const EXCEPINFO& source) {
  // Without the self check, clearing target would free source's texts before they are copied.
  if (!target || target == &source) return;
  ClearExcepInfo(target);
  auto copy = [](BSTR text) { return text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr; };
  *target = source;
  target->bstrSource = copy(source.bstrSource);
  target->bstrDescription = copy(source.bstrDescription);
  target->bstrHelpFile = copy(source.bstrHelpFile);
}

}  // namespace corvant::com
