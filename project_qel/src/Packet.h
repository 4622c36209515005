// Packet: one object both writes and reads replicated data, so every class describes its fields in
// one routine that serves both directions. This is the interface the object model relies on; the
// transport-backed packet implements it.
#pragma once

#include <cstdint>

#include "TextUtils.h"

class QelBase;

class Packet {
public:
    virtual ~Packet() = default;

    virtual bool isReading() const = 0;
    bool isWriting() const { return !isReading(); }
    // Mode flags: 1 and 2 leave out properties carrying those flags, 4 sends classes as ids.
    virtual int32_t getModeFlags() const { return 0; }

    virtual void doBool(bool* value) = 0;
    virtual void doInt(int32_t* value) = 0;          // signed varint
    virtual void doVarint(uint32_t* value) = 0;      // unsigned varint, 7 bits a byte
    virtual void doDWORD(uint32_t* value) = 0;
    virtual void doFloat(float* value) = 0;
    virtual void doFloat16(float* value) = 0;
    virtual void doDouble16(double* value) = 0;
    virtual void doDoubleAsFloat(double* value) = 0;
    virtual void doUColor(uint32_t* value) = 0;
    virtual void doUString(UString* value, int32_t maxLength) = 0;
    // An object reference; true when the reference read or written is not none.
    virtual bool doPointer2(QelBase** object) = 0;
    virtual bool doPointer(QelBase** object) { return doPointer2(object); }
    virtual bool doResourcePointer2(QelBase** object) = 0;
};
