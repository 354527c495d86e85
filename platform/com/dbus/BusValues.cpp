/*
 * Maps automation types to D-Bus signatures and converts values both ways. ToVariant turns an
 * incoming QVariant into a VARIANT according to its Qt type and unwraps D-Bus variants.
 * FromVariant turns results and out values back, falling back to text for types SignatureOf does
 * not list.
 */
#include "platform/com/dbus/BusValues.h"

#include <QDBusVariant>
#include <QMetaType>

namespace corvant::com::bus {

QString SignatureOf(VARTYPE type) {
  // The flag bits are masked off, so VT_BYREF with VT_I4 gives i just as VT_I4 does. A type not
  // listed gives an empty string, which callers read as not carried.
  switch (type & VT_TYPEMASK) {
    case VT_BSTR: return QStringLiteral("s");
    case VT_I2: return QStringLiteral("n");
    case VT_I4: return QStringLiteral("i");
    case VT_I8: return QStringLiteral("x");
    case VT_UI1: return QStringLiteral("y");
    case VT_UI2: return QStringLiteral("q");
    case VT_UI4: return QStringLiteral("u");
    case VT_UI8: return QStringLiteral("t");
    case VT_BOOL: return QStringLiteral("b");
    case VT_R8: return QStringLiteral("d");
    case VT_VARIANT: return QStringLiteral("v");
    default: return QString();
  }
}

bool ToVariant(const QVariant& value, Variant* out, QString* problem) {
  VARIANT converted;
  switch (value.metaType().id()) {
    case QMetaType::QString: {
      const QString text = value.toString();
      converted.vt = VT_BSTR;
      // The BSTR is built from the QString's UTF-16 units and its length, so embedded null
      // characters are kept.
      converted.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()),
                                            static_cast<UINT>(text.size()));
      break;
    }
    case QMetaType::Short:
      converted.vt = VT_I2;
      converted.iVal = value.value<short>();
      break;
    case QMetaType::Int:
      converted.vt = VT_I4;
      converted.lVal = value.toInt();
      break;
    case QMetaType::LongLong:
      converted.vt = VT_I8;
      converted.llVal = value.toLongLong();
      break;
    case QMetaType::UChar:
      converted.vt = VT_UI1;
      converted.bVal = value.value<uchar>();
      break;
    case QMetaType::UShort:
      converted.vt = VT_UI2;
      converted.uiVal = value.value<ushort>();
      break;
    case QMetaType::UInt:
      converted.vt = VT_UI4;
      converted.ulVal = value.toUInt();
      break;
    case QMetaType::ULongLong:
      converted.vt = VT_UI8;
      converted.ullVal = value.toULongLong();
      break;
    case QMetaType::Bool:
      converted.vt = VT_BOOL;
      converted.boolVal = value.toBool() ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case QMetaType::Double:
      converted.vt = VT_R8;
      converted.dblVal = value.toDouble();
      break;
    default:
      // A D-Bus variant argument passes its inner value, converted by the same rules; variants
      // nested in variants unwrap one level per recursion.
      if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return ToVariant(value.value<QDBusVariant>().variant(), out, problem);
      *problem = QStringLiteral("a value of D-Bus type %1 cannot be passed").arg(QString::fromLatin1(value.typeName()));
      return false;
  }
  *out = Variant::Adopt(converted);
  return true;
}

QVariant FromVariant(const VARIANT& value) {
  // The switch uses the exact vt, so a value with any flag bit set falls to the default
  // conversion.
  switch (value.vt) {
    case VT_BSTR: {
      const std::u16string_view text = BstrView(value.bstrVal);
      return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    }
    case VT_I2: return QVariant::fromValue(static_cast<short>(value.iVal));
    case VT_I4: return QVariant::fromValue(static_cast<int>(value.lVal));
    case VT_I8: return QVariant::fromValue(static_cast<qlonglong>(value.llVal));
    case VT_UI1: return QVariant::fromValue(static_cast<uchar>(value.bVal));
    case VT_UI2: return QVariant::fromValue(static_cast<ushort>(value.uiVal));
    case VT_UI4: return QVariant::fromValue(static_cast<uint>(value.ulVal));
    case VT_UI8: return QVariant::fromValue(static_cast<qulonglong>(value.ullVal));
    case VT_BOOL: return QVariant::fromValue(value.boolVal != VARIANT_FALSE);
    case VT_R8: return QVariant::fromValue(value.dblVal);
    default: {
      // A variant out parameter may hold anything, including nothing; the
      // bus gets its text then (empty for nothing).
      Variant text;
      // A failed conversion yields an empty text; a successful one recurses once and ends in the
      // VT_BSTR case.
      if (FAILED(VariantChangeType(text.get(), &value, VARIANT_ALPHABOOL, VT_BSTR))) return QString();
      return FromVariant(*text.get());
    }
  }
}

}  // namespace corvant::com::bus
