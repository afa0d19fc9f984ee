#!/usr/bin/python3
"""Not a test: a colour manager for the tests, standing where colord stands on a desktop's
system bus (here a private bus the test names in DBUS_SYSTEM_BUS_ADDRESS): one display device,
found by its RandR output's name, with one profile whose file is given.

    colord_standin.py OUTPUT PROFILE.icc

Prints "ready" once it owns its name, and "asked OUTPUT" for every device looked up."""

import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.freedesktop.ColorManager"
MANAGER = "org.freedesktop.ColorManager"
DEVICE = "org.freedesktop.ColorManager.Device"
PROFILE = "org.freedesktop.ColorManager.Profile"
PROPERTIES = "org.freedesktop.DBus.Properties"
DEVICE_PATH = "/org/freedesktop/ColorManager/devices/xrandr_test"
PROFILE_PATH = "/org/freedesktop/ColorManager/profiles/icc_test"


class Manager(dbus.service.Object):
    def __init__(self, bus, output):
        super().__init__(bus, "/org/freedesktop/ColorManager")
        self.output = output

    @dbus.service.method(MANAGER, in_signature="ss", out_signature="o")
    def FindDeviceByProperty(self, key, value):
        print("asked %s" % value, flush=True)
        if key != "XRANDR_name" or value != self.output:
            raise dbus.exceptions.DBusException("no such device",
                                                name="org.freedesktop.ColorManager.NotFound")
        return dbus.ObjectPath(DEVICE_PATH)


class Properties(dbus.service.Object):
    def __init__(self, bus, path, interface, values):
        super().__init__(bus, path)
        self.interface, self.values = interface, values

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface != self.interface or name not in self.values:
            raise dbus.exceptions.DBusException("no such property",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        return self.values[name]


def main():
    output, profile = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    keep = [Manager(bus, output),
            Properties(bus, DEVICE_PATH, DEVICE,
                       {"Profiles": dbus.Array([dbus.ObjectPath(PROFILE_PATH)], signature="o")}),
            Properties(bus, PROFILE_PATH, PROFILE, {"Filename": dbus.String(profile)})]
    bus.request_name(NAME)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del keep


if __name__ == "__main__":
    main()
