// What the data-set load reads from the service client: the three languages, the configured
// major version and the folder of the installed set. The service client fills it before each load.
#pragma once

#include <string>

struct DataSetInputs {
  std::string appLang = "en";                   // interface language ("chs", "cht", "en", "jp", "ko", …)
  std::string dataLang = "en";                  // language of the game-data texts
  std::string secondDataLang = "en";            // second language shown beside names
  int majorVersion = 12;                        // data sets of another major version are not usable
  std::string dataAssetFolder = "assets/data";  // the installed set, inside the asset bundle
};
