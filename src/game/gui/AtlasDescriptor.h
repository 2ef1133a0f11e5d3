// Where every named frame lies on one of the interface's image sheets, as the asset build packed it.
// Screens draw frames by name; a name the sheet lacks is answered with nothing here, and the sheet cache
// turns that into an error for whoever draws it.
#pragma once

#include "engine/display/ImageSheet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AtlasDescriptor {
public:
    /// Reads the descriptor that the asset build wrote for sheet `name`; one that cannot be read, or whose
    /// frames do not fit its picture, throws an AssetError naming the sheet.
    static AtlasDescriptor read(std::string name, std::string_view json);

    /// The sheet's picture and descriptor, under the resource folder.
    static std::filesystem::path picturePath(std::string_view name);
    static std::filesystem::path descriptorPath(std::string_view name);

    const std::string& name() const { return sheet_.name; }
    /// The frames in number order and the size of the sheet's picture, as the image sheet wants them.
    const engine::SheetDescriptor& getSheet() const { return sheet_; }
    /// The frame's number, counted from 1; nothing for a name the sheet lacks.
    std::optional<int> getFrameIndex(std::string_view frameName) const;

private:
    engine::SheetDescriptor sheet_;
};

} // namespace game
