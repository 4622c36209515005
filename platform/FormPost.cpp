// FormPost: the multipart body and the worker that posts it.
#include "FormPost.h"

#include <cstring>
#include <system_error>
#include <thread>

#include "FixedText.h"
#include "Folders.h"

const char* const FormPost::kBoundary = "---------------------------7d33992b80330";
const char* const FormPost::kContentType =
    "Content-Type: multipart/form-data; boundary=---------------------------7d33992b80330";

namespace {

void appendBytes(std::vector<uint8_t>& body, const void* bytes, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    body.insert(body.end(), p, p + count);
}

void appendText(std::vector<uint8_t>& body, const std::string& text) {
    appendBytes(body, text.data(), text.size());
}

// The value as the stored records keep it: cut until its UTF-8 form fits fieldSize with a NUL.
std::string fittedValue(UString value, size_t fieldSize) {
    // The value arrives as a copy because storeFixedText shortens its argument; the vector starts
    // zeroed, so the string constructor stops at the NUL the store leaves.
    std::vector<char> field(fieldSize, '\0');
    storeFixedText(field.data(), field.size(), value);
    return std::string(field.data());
}

}  // namespace

FormPost::FormPost(const UString& server, const UString& path) : server(server), path(path) {}

FormPost::~FormPost() = default;

std::string FormPost::getUrl() const {
    return wideToUtf8(server + path);
}

// Each part opens with CRLF, two dashes and the boundary, so the first part also begins with a
// line break before its delimiter; the part header ends with an empty line and the raw data
// follows. After start the call is ignored, because the worker reads body.
void FormPost::addFormField(const UString& name, const UString& fileName, const void* data, int length) {
    if (bStarted) return;
    appendText(body, std::string("\r\n--") + kBoundary + "\r\nContent-Disposition: form-data; name=\"");
    appendText(body, wideToUtf8(name));
    appendText(body, "\"");
    if (!fileName.empty()) {
        appendText(body, "; filename=\"");
        appendText(body, wideToUtf8(fileName));
        appendText(body, "\"\r\nContent-Type: application/octet-stream");
    }
    appendText(body, "\r\n\r\n");
    if (data != nullptr && length > 0) appendBytes(body, data, static_cast<size_t>(length));
}

void FormPost::addStandardFields() {
    struct Field { const wchar_t* name; UString value; size_t fieldSize; };
    // Each value is cut to the width stored records give it (32 bytes for the game name, 16 for
    // the version), so the server sees the same text a record would hold.
    const Field fields[] = {
        {L"platform", getPlatformName(), 256},
        {L"gameName", kProductId, 32},
        {L"gameVersion", kProductVersion, 16},
        {L"gamePatch", kProductPatch, 256},
    };
    for (const Field& field : fields) {
        const std::string value = fittedValue(field.value, field.fieldSize);
        addFormField(field.name, L"", value.data(), static_cast<int>(value.size()));
    }
}

void FormPost::startFormPost() {
    if (bStarted) return;
    bStarted = true;
    // The closing delimiter ends in two extra dashes. An empty body stays empty, and the worker
    // then sends a GET instead of a POST.
    if (!body.empty()) appendText(body, std::string("\r\n--") + kBoundary + "--\r\n");
    // Relaxed ordering is enough: the worker is created afterwards, and creating the thread orders
    // this write before anything the worker does.
    state.store(STATE_BUSY, std::memory_order_relaxed);
    try {
        // The detached thread uses this, so the object must stay alive until the poll reports 2 or
        // 3.
        std::thread([this] { runFormPost(); }).detach();
    } catch (const std::system_error& e) {
        message = formatString(L"Error creating thread (result=%d)", e.code().value());
        // With no worker started, the failure is published here with a release store, as
        // takeResponse would publish it.
        state.store(STATE_FAILED, std::memory_order_release);
    }
}

int FormPost::pollFormPost() {
    // Acquire pairs with the worker's release store, so message and reply are complete once 2 or 3
    // is read.
    const int now = state.load(std::memory_order_acquire);
    // The reset to 0 makes a finished outcome report only once; a busy state (1) is left as it is.
    if (now == STATE_FAILED || now == STATE_DONE) state.store(STATE_IDLE, std::memory_order_relaxed);
    return now;
}

void FormPost::runFormPost() {
    HttpResponse response;
    if (!body.empty()) {
        HttpPostData postData;
        postData.headerLine = kContentType;
        postData.data = body.data();
        postData.length = static_cast<long long>(body.size());
        httpRequest(response, getUrl(), &postData, HTTP_POST, HTTP_OWN_CONTENT_TYPE, timeouts);
    } else {
        httpRequest(response, getUrl(), nullptr, HTTP_GET, 0, timeouts);
    }
    takeResponse(response);
}

// A transport error takes precedence over the status; any status outside 200 to 299 also fails,
// with the status text and reason in message.
void FormPost::takeResponse(const HttpResponse& response) {
    int outcome = STATE_DONE;
    if (response.error != 0) {
        message = formatString(L"Request failed (error %d:%s)", response.error,
                               utf8ToWide(response.errorText).c_str());
        outcome = STATE_FAILED;
    } else {
        const int code = parseInt(utf8ToWide(response.status));
        if (code < 200 || code > 299) {
            message = formatString(L"Failed with HTTP status code %s (%s)", utf8ToWide(response.status).c_str(),
                                   utf8ToWide(response.reason).c_str());
            outcome = STATE_FAILED;
        } else if (!response.data.empty()) {
            // reply is only appended to, never cleared here, so its earlier contents stay in
            // front.
            reply.append(response.data.data(), static_cast<int32_t>(response.data.size()));
        }
    }
    // The hand-over: everything above is complete before the owner can see the new state.
    state.store(outcome, std::memory_order_release);
}
