// A packet for tests of the replication routines: it records every call with its value and,
// when reading, hands out queued values, so a test can check the order and form of the fields.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Packet.h"

namespace qeltest {

// Records every packet call with its value; when reading, hands out the queued values.
class RecordingPacket : public Packet {
public:
    RecordingPacket(bool reading_, int32_t mode_ = 0) : Packet(mode_, 0), reading(reading_) { bWriting = !reading_; }
    void doInt(int32_t* v) override {
        if (reading) *v = static_cast<int32_t>(take());
        calls.push_back("int " + std::to_string(*v));
    }
    void doVarint(uint32_t* v) override {
        if (reading) *v = static_cast<uint32_t>(take());
        calls.push_back("varint " + std::to_string(*v));
    }
    void doDouble16(double* v) override {
        if (reading) *v = take();
        calls.push_back("double16 " + std::to_string(*v));
    }
    void doDoubleAsFloat(double* v) override {
        if (reading) *v = take();
        calls.push_back("doubleAsFloat " + std::to_string(*v));
    }
    void doBool(bool*) override { calls.push_back("bool"); }
    void doDWORD(uint32_t*) override { calls.push_back("dword"); }
    void doFloat(float*) override { calls.push_back("float"); }
    void doFloat16(float*) override { calls.push_back("float16"); }
    void doUColor(uint32_t*) override { calls.push_back("ucolor"); }
    void doUString(UString*, int32_t) override { calls.push_back("ustring"); }
    bool doPointer2(QelBase**) override { calls.push_back("pointer2"); return false; }
    bool doResourcePointer2(QelBase**) override { calls.push_back("resourcePointer2"); return false; }

    std::vector<std::string> calls;
    std::deque<double> input;

private:
    double take() {
        const double v = input.empty() ? 0.0 : input.front();
        if (!input.empty()) input.pop_front();
        return v;
    }
    bool reading;
};

}  // namespace qeltest
