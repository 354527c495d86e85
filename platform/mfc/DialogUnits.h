#pragma once
// Dialog units become pixels through the base units of the dialog's font,
// as the templates were laid out: a horizontal base of four units is the
// font's average character width, a vertical base of eight units its
// height. The font that stands in for the template's face on this system
// can be wider for some texts than for the average, so the horizontal base
// grows until every fixed text of the template (labels, buttons, check
// boxes, group titles) fits its control as drawn with that font: nothing a
// template says is cut short, at the price of a wider dialog.

#include <QFont>

#include "platform/mfc/DialogTemplate.h"

namespace corvant::mfc {

// The base units of the font alone.
DialogBaseUnits FontBaseUnits(const QFont& font);
// The base units of the template with its font, grown so that its texts fit.
DialogBaseUnits TemplateBaseUnits(const DialogTemplate& dialogTemplate);
// The font the template's controls are drawn with.
QFont TemplateFont(const DialogTemplate& dialogTemplate);

// The width in pixels a control of the given height in pixels needs for
// its fixed text in the font (a wrapping label: the width at which its lines
// fit the height); 0 for a control whose text does not decide its width
// (edits, lists, combo boxes, pictures).
int NeededTextWidth(const DialogControlTemplate& control, const QFont& font, int height);

}  // namespace corvant::mfc
