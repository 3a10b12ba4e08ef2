#pragma once
// The Arduino board's serial port: CSerial opens a port by number at a speed, writes and reads
// only what the driver takes or holds at once, and closes it. One instance, serial0, used by
// the Arduino link alone; the link's lock keeps its calls from overlapping (control/arduino.cpp).
//
// Port numbers name devices without a rebuild: port n is the link (or device)
// <program folder>/user/com/COM<n> when it exists, else /dev/ttyACM<n-1> (COM1 the first
// USB board). A board on /dev/ttyUSB0 on port 4: ln -s /dev/ttyUSB0 user/com/COM4.
#include <cstddef>

// The device path of port n into out; false when it does not fit.
bool arduino_port_device(int port, char* out, size_t size);

class CSerial {
public:
    CSerial() = default;
    ~CSerial() { Close(); }
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // True when the port is open afterwards. Already open: true, and the port and speed in
    // use stay whatever is asked. Fails when the device is missing, busy (opened elsewhere:
    // the port is exclusive) or does not keep the speed exactly.
    bool Open(int port, int speed);
    bool Close(); // always true; output not yet sent is dropped, so closing never waits
    // Writes what the driver takes now: the bytes written, 0 when the port is closed or its
    // queue is full. Never waits.
    int SendData(const char* bytes, int n);
    // Delivers min(queued, limit) bytes, 0 when none or closed. Never waits.
    int ReadData(char* buffer, int limit);
    int ReadDataWaiting(); // bytes queued by the driver, 0 when closed
    // After every exchange: nothing is discarded (queued input is the next answer) and nothing
    // is waited for. Returns 0.
    int Flush();

    bool is_open() const { return opened; }
    int speed() const; // baud as the driver keeps it, -1 when closed
    const char* device() const { return path; }

private:
    int handle = -1;
    bool opened = false;
    char path[512] = "";
};

extern CSerial serial0;
