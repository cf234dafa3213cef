/*
 * Holds the one process-wide set of brand texts and copies those the configuration window shows
 * into that window's settings, leaving the other fields there as the caller set them.
 */
#include "app/branding/BrandingValues.h"

#include "ui/config/ConfigurationFormSettings.h"

TBrandingValues& TBrandingValues::Current() {
  static TBrandingValues values;
  return values;
}

void TBrandingValues::FillConfigurationFormSettings(TConfigurationFormSettings& aSettings) const {
  aSettings.Product = Product;
  aSettings.ProductHeader = ProductHeader;
  aSettings.Application = Application;
  aSettings.WebsiteAddress = WebsiteAddress;
  aSettings.WebsiteCaption = WebsiteCaption;
  aSettings.ManualExtension = ManualExtension;
  aSettings.FontRegular = FontRegular;
  aSettings.FontBold = FontBold;
}
