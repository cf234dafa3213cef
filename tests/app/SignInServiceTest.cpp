#include <QHostInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/session/SignInService.h"

namespace {

TEST(SignInService, SecondsLeftDropTheFraction) {
  const double second = 1.0 / 86400.0;
  EXPECT_EQ(TSignInService::SecondsLeft(45000.0 + 250.7 * second, 45000.0), 250);
  EXPECT_EQ(TSignInService::SecondsLeft(45000.0 - 0.5 * second, 45000.0), 0);  // toward zero
  EXPECT_EQ(TSignInService::SecondsLeft(45000.0 - 61.9 * second, 45000.0), -61);
}

TEST(SignInService, ComputerDescriptionNamesHostAndKernel) {
  const QString description = TSignInService::ComputerDescription();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^.{0,15} \\(Linux \\d+\\)$")).match(description).hasMatch())
      << description.toStdString();
  EXPECT_TRUE(description.startsWith(QHostInfo::localHostName().left(15)));
}

}  // namespace
