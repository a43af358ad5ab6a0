// The photographs' credits and licence texts, copied from the committed folder the photograph
// tool wrote (tools/photos/pictures/) into licences/ beside the programs.
#include "assets.h"

#include <filesystem>
#include <string>

ASSET_GENERATOR(photographs) {
    namespace fs = std::filesystem;
    assets::copy_file(assets::committed_photo("credits.txt"), out + "/licences/photographs.txt");
    for (const auto& entry : fs::directory_iterator(PARLOUR_PHOTOS_DIR))
        if (entry.is_regular_file() && entry.path().filename() != "credits.txt")
            assets::copy_file(entry.path().string(),
                              out + "/licences/photographs-" + entry.path().filename().string());
}
