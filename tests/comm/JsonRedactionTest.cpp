#include <gtest/gtest.h>

#include "comm/JsonRedaction.h"

namespace {

TEST(JsonRedaction, ValuesOfNamedMembersAreLeftOut) {
  struct TCase {
    const char* In;
    QStringList Names;
    const char* Out;
  };
  const TCase cases[] = {
      {R"({"SecurityToken":"abc","Email":"a@b","SessionCookie":"c"})", {"SecurityToken", "SessionCookie"},
       R"({"SecurityToken":"","Email":"a@b","SessionCookie":""})"},
      {R"({"IntegrationSettings":{"DatasourceSettings":{"Password":"p","Port":5433,"Ssl":true},"Name":"n"}})",
       {"DatasourceSettings"},
       R"({"IntegrationSettings":{"DatasourceSettings":{"Password":"","Port":"","Ssl":""},"Name":"n"}})"},
      {R"({"Scripts":[{"CSDParams":{"Key":"k","List":[1,"x"]}},{"CSDParams":{}}]})", {"CSDParams"},
       R"({"Scripts":[{"CSDParams":{"Key":"","List":["",""]}},{"CSDParams":{}}]})"},
      {R"({"N":-1.5E+3,"B":false,"Z":null,"S":"S\u00fcd\/x"})", {"Other"},
       R"({"N":-1.5E+3,"B":false,"Z":null,"S":"S\u00FCd\/x"})"},
      {R"([{"SecurityToken":"t"}])", {"SecurityToken"}, R"([{"SecurityToken":""}])"},
      {"not json SecurityToken=abc", {"SecurityToken"}, "not json SecurityToken=abc"},
      // Text the parser once refused came back whole, secret included.
      {R"({"SecurityToken":"abc\uD800","N":1e400,"S":"\uDC00"})", {"SecurityToken"},
       R"({"SecurityToken":"","N":1e400,"S":"\uDC00"})"},
      {"12345678", {"SecurityToken"}, "12345678"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(RedactJsonMembers(QString::fromUtf8(c.In), c.Names), QString::fromUtf8(c.Out));
  }
}

TEST(JsonRedaction, DeepNestingIsCutNotFollowed) {
  const QString deep = QString(100000, u'[') + QString(100000, u']');
  const QString redacted = RedactJsonMembers(deep, {"x"});
  EXPECT_LT(redacted.size(), 200);
}

TEST(JsonRedaction, HasMember) {
  EXPECT_TRUE(JsonHasMember(R"({"Exception":"x"})", "Exception"));
  EXPECT_TRUE(JsonHasMember(R"({"Exception":null})", "Exception"));
  EXPECT_FALSE(JsonHasMember(R"({"exception":"x"})", "Exception"));
  EXPECT_FALSE(JsonHasMember(R"({"A":{"Exception":"x"}})", "Exception"));
  EXPECT_FALSE(JsonHasMember("Unauthorized", "Exception"));
}

}  // namespace
