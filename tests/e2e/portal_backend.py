#!/usr/bin/python3
"""A screenshot backend of the desktop portal for the Wayland bed: it stands where a desktop's
own backend stands (behind the real xdg-desktop-portal, on the bed's session bus) and answers
as a desktop that asks the user first would: in its own Screenshot (version 1 of the
interface), or with --frontend-asks in the Access dialog that the portal itself shows before
it asks a backend of version 2 (the portal answers a "no" there with 2, not 1).

Each question takes the next STEP of the command line (the last one again once they are used up):
    [WAIT:]ANSWER
WAIT is how many seconds the permission dialog is up before the answer (0 when left out);
ANSWER is 0 or "grant" (a screenshot, taken with grim on WAYLAND_DISPLAY into a file of its
own in --out), 1 or "refuse" (the user said no), 2 or "fail" (the desktop could not take it).
It prints one line per event on stdout: "ready", "asked N screenshot|access" (N counts the
questions), "answered N R [uri]", "closed N"."""

import argparse
import os
import subprocess
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.impl.portal.desktop.tintoratest"
OBJECT = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.impl.portal.Screenshot"
ACCESS = "org.freedesktop.impl.portal.Access"
REQUEST = "org.freedesktop.impl.portal.Request"
PROPERTIES = "org.freedesktop.DBus.Properties"
ANSWERS = {"grant": 0, "refuse": 1, "fail": 2, "0": 0, "1": 1, "2": 2}


def step(text):
    wait, _, answer = text.rpartition(":")
    if answer not in ANSWERS:
        raise argparse.ArgumentTypeError("%r: the answer is grant, refuse or fail" % text)
    try:
        seconds = float(wait) if wait else 0.0
    except ValueError:
        raise argparse.ArgumentTypeError("%r: the wait is a number of seconds" % text)
    return seconds, ANSWERS[answer]


def say(*words):
    print(*words, flush=True)


class Request(dbus.service.Object):
    """The request object at the handle the portal chose: Close takes the dialog down."""

    def __init__(self, bus, handle, number, on_close):
        super().__init__(bus, handle)
        self.number = number
        self.on_close = on_close

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        say("closed", self.number)
        self.on_close()


class Backend(dbus.service.Object):
    def __init__(self, bus, steps, out, frontend_asks):
        super().__init__(bus, OBJECT)
        self.bus = bus
        self.steps = steps
        self.out = out
        # A backend of version 2 leaves the question to the portal, which asks through the
        # Access dialog before it calls Screenshot; one of version 1 asks itself.
        self.version = 2 if frontend_asks else 1
        self.questions = 0
        self.shots = 0

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SCREENSHOT and name == "version":
            return dbus.UInt32(self.version)
        raise dbus.exceptions.DBusException("no property %s.%s" % (interface, name),
                                            name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        props = {"version": dbus.UInt32(self.version)} if interface == SCREENSHOT else {}
        return dbus.Dictionary(props, signature="sv")

    def ask(self, what, handle, reply, then):
        """The dialog: up for the step's wait, then answered by the step; `then(answer,
        finish)` turns the answer into the reply. Close takes it down unanswered (2)."""
        self.questions += 1
        number = self.questions
        wait, answer = self.steps[min(number, len(self.steps)) - 1]
        say("asked", number, what)
        state = {"timer": None, "done": False}

        def finish(response, results):
            if state["done"]:
                return
            state["done"] = True
            request.remove_from_connection()
            say("answered", number, response, results.get("uri", ""))
            reply(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))

        def answered():
            state["timer"] = None
            then(number, answer, finish)
            return False

        def closed():
            if state["timer"] is not None:
                GLib.source_remove(state["timer"])
                state["timer"] = None
            finish(2, {})

        request = Request(self.bus, handle, number, closed)
        state["timer"] = GLib.timeout_add(int(wait * 1000), answered)

    def take(self):
        """A screenshot of the compositor into a file of our own: the results of a grant."""
        self.shots += 1
        path = os.path.join(self.out, "screenshot-%d.png" % self.shots)
        try:
            subprocess.run(["grim", path], check=True, timeout=20,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except (OSError, subprocess.SubprocessError) as e:
            say("grim failed:", e)
            return 2, {}
        return 0, {"uri": "file://" + path}

    @dbus.service.method(SCREENSHOT, in_signature="ossa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def Screenshot(self, handle, app_id, parent_window, options, reply, error):
        if self.version == 2:
            # Allowed already in the portal's own dialog.
            response, results = self.take()
            say("answered", self.questions, response, results.get("uri", ""))
            reply(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
            return

        def then(number, answer, finish):
            finish(*(self.take() if answer == 0 else (answer, {})))
        self.ask("screenshot", handle, reply, then)

    @dbus.service.method(ACCESS, in_signature="osssssa{sv}", out_signature="ua{sv}",
                         async_callbacks=("reply", "error"))
    def AccessDialog(self, handle, app_id, parent_window, title, subtitle, body, options,
                     reply, error):
        self.ask("access", handle, reply, lambda number, answer, finish: finish(answer, {}))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True, help="the folder for the screenshots")
    parser.add_argument("--frontend-asks", action="store_true",
                        help="leave the question to the portal's Access dialog")
    parser.add_argument("steps", nargs="+", type=step, metavar="STEP")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    backend = Backend(bus, args.steps, args.out, args.frontend_asks)
    # The name is owned while its object lives.
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    say("ready")
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, loop.quit)
    loop.run()
    del backend, name


if __name__ == "__main__":
    sys.exit(main())
