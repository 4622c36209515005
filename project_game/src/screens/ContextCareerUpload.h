// ContextCareerUpload: sends the current player's career to the web service's world-wide career
// tables: NEXT posts the signed career record and the profile file as it stands on disk, and the
// page shows what the service answers. A file that cannot be read ends the upload as a failure.
#pragma once

#include <cstdint>
#include <vector>

#include "UploadScreen.h"

class ContextCareerUpload : public UploadScreen {
public:
    ContextCareerUpload();
    ~ContextCareerUpload() override;

    void tickContents(double total, double dt) override;

    // The profile file as stored; false (logged) when it cannot be read.
    static bool readProfileFile(const UString& path, std::vector<uint8_t>& bytes);
};
