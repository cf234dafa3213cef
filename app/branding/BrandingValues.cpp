#include "app/branding/BrandingValues.h"

TBrandingValues& TBrandingValues::Current() {
  static TBrandingValues values;
  return values;
}
