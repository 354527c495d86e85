/*
 * Tests the runtime class records and the time types. IsKindOf walks a class's base chain,
 * DYNAMIC_DOWNCAST gives null outside that chain, only DYNCREATE classes can be created from their
 * record, and FromName finds a record by its class name. CTimeSpan formats its parts, and CTime
 * subtracts and formats in UTC.
 */
#include <gtest/gtest.h>

#include "platform/mfc/StringCollections.h"
#include "platform/mfc/Time.h"

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)

TEST(CRuntimeClass, KindsFollowTheBaseChain) {
  CCircle circle;
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
  CShape shape;
  EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, static_cast<CObject*>(&shape)), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, static_cast<CObject*>(&circle)), &circle);
  EXPECT_TRUE(CStringArray().IsKindOf(RUNTIME_CLASS(CObject)));
}

TEST(CRuntimeClass, CreatableClassesAreMadeFromTheirRecordOrName) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
  // CShape is declared only DYNAMIC, so its record has no factory and CreateObject returns null.
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CCircle"), RUNTIME_CLASS(CCircle));
  EXPECT_EQ(CRuntimeClass::FromName("CNothing"), nullptr);
}

TEST(CTimeSpan, FormatsDaysAndTheTimeWithinTheDay) {
  CTimeSpan span(3, 4, 5, 6);
  // The span is 3 days, 4 hours, 5 minutes and 6 seconds; %D prints the days unpadded, while %H,
  // %M and %S are padded to two digits.
  EXPECT_EQ(span.Format("%Dd:%Hh:%Mm:%Ss"), "3d:04h:05m:06s");
  EXPECT_EQ(CTimeSpan(59).Format("%D %H %M %S %%"), "0 00 00 59 %");
  CTime start(1'000'000);
  EXPECT_EQ((CTime(1'000'090) - start).GetTotalSeconds(), 90);
  // 86400 + 3600 seconds is one day and one hour past the epoch, which FormatGmt reads in UTC.
  EXPECT_EQ(CTime(86400 + 3600).FormatGmt("%Y-%m-%d %H"), "1970-01-02 01");
}

}  // namespace
