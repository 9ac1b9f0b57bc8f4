#!/usr/bin/python3
# Plays bluetoothd with one adapter and one paired iPhone on a private bus, for the BlueZ backend's test.
#
# It answers RegisterApplication and RegisterAdvertisement the way bluetoothd does (reading the
# caller's tree before replying), then obeys one command per line on standard input and answers
# each with one JSON line on standard output:
#   (at start)  {"ready": true} once it owns org.bluez
#   (unasked)   {"registered": {...}} once three applications and the advertisement are registered
#   subscribe   acquire the four input report sockets as the phone, read, write: {"subscribed": {...}}
#   collect N   read N more notifications from the report sockets: {"collected": {...}}
#   power on    switch the adapter on, as bluetoothctl would: {"powered": true}
#   pair N authorization | pair N confirmation CODE
#               a new device N (2 to 9) connects and asks to pair, and the agent is asked as bluetoothd
#               would: {"pairing": {"device", "answer": "accepted" or the error, "pairable"}}; an accepted
#               device bonds
#   reconnect   the paired iPhone drops the link and comes back, and bluetoothd has the agent authorize a
#               service for it and for a device that never paired: {"reconnected": {"phone", "stranger"}}
#   stranger    a device that never paired connects and tries to subscribe to the input reports:
#               {"stranger": {"subscribe": "accepted" or the refusal}}
#   (unasked)   {"pairable": true or false} whenever the adapter's Pairable changes
# `collect` also names, under "reached", the connected devices a notification reached: bluetoothd
# sends every notification to each device that subscribed, and a subscription to a characteristic
# with "encrypt-notify" needs an encrypted link, which only pairing gives.
# Its one argument is the adapter it plays: "on" (the default), "fresh" (on, and nothing ever paired),
# "off", "none" (no LE adapter), or "denied" (this user may not list bluetoothd's objects).
import json
import os
import select
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BLUEZ = "org.bluez"
ADAPTER = "/org/bluez/hci0"
DEVICE = ADAPTER + "/dev_AA_BB_CC_DD_EE_01"
STRANGER = ADAPTER + "/dev_AA_BB_CC_DD_EE_0F"
HID_SERVICE = "00001812-0000-1000-8000-00805f9b34fb"
HID_REPORT = "00002a4d-0000-1000-8000-00805f9b34fb"
REPORT_REFERENCE = "00002908-0000-1000-8000-00805f9b34fb"
BATTERY_LEVEL = "00002a19-0000-1000-8000-00805f9b34fb"
PROTOCOL_MODE = "00002a4e-0000-1000-8000-00805f9b34fb"
CONTROL_POINT = "00002a4c-0000-1000-8000-00805f9b34fb"


def plain(value):
    """dbus types to JSON-ready Python values."""
    if isinstance(value, dbus.Array) and value.signature == "y":
        return [int(b) for b in value]
    if isinstance(value, (dbus.Array, list)):
        return [plain(v) for v in value]
    if isinstance(value, (dbus.Dictionary, dict)):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, dbus.Boolean):
        return bool(value)
    if isinstance(value, (dbus.Byte, dbus.UInt16, dbus.UInt32, dbus.Int16, dbus.Int32, dbus.UInt64, dbus.Int64)):
        return int(value)
    return str(value)


def say(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


class AccessDenied(dbus.DBusException):
    _dbus_error_name = "org.freedesktop.DBus.Error.AccessDenied"


class Root(dbus.service.Object):
    def __init__(self, bus, path, world):
        super().__init__(bus, path)
        self.world = world

    @dbus.service.method("org.freedesktop.DBus.ObjectManager", out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        if self.world.condition == "denied":
            raise AccessDenied("Rejected send message")
        adapter = {}
        if self.world.condition != "none":
            adapter[dbus.ObjectPath(ADAPTER)] = {
                "org.bluez.Adapter1": {"Address": "00:11:22:33:44:55", "Alias": "computer",
                                       "Powered": dbus.Boolean(self.world.adapter.properties["Powered"])},
                "org.bluez.GattManager1": {},
                "org.bluez.LEAdvertisingManager1": {},
            }
        devices = {dbus.ObjectPath(path): {"org.bluez.Device1": device.properties} for path, device in self.world.devices.items()}
        return {dbus.ObjectPath("/org/bluez"): {"org.bluez.AgentManager1": {}}, **adapter, **devices}

    @dbus.service.signal("org.freedesktop.DBus.ObjectManager", signature="oa{sa{sv}}")
    def InterfacesAdded(self, path, interfaces):
        pass


class Device(dbus.service.Object):
    """A remote device as bluetoothd lists it."""

    def __init__(self, bus, path, properties):
        super().__init__(bus, path)
        self.path = path
        self.properties = properties
        self.subscribed = False

    @dbus.service.signal("org.freedesktop.DBus.Properties", signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def change(self, **changed):
        values = {name: dbus.Boolean(value) for name, value in changed.items()}
        self.properties.update(values)
        self.PropertiesChanged("org.bluez.Device1", values, [])


class AgentManager(dbus.service.Object):
    def __init__(self, bus, path, world):
        super().__init__(bus, path)
        self.world = world

    @dbus.service.method("org.bluez.AgentManager1", in_signature="os", sender_keyword="sender")
    def RegisterAgent(self, path, capability, sender=None):
        self.world.agent = {"path": str(path), "capability": str(capability), "default": False}
        self.world.agent_owner = sender

    @dbus.service.method("org.bluez.AgentManager1", in_signature="o")
    def RequestDefaultAgent(self, path):
        if self.world.agent and self.world.agent["path"] == str(path):
            self.world.agent["default"] = True


class Adapter(dbus.service.Object):
    def __init__(self, bus, path, world):
        super().__init__(bus, path)
        self.world = world
        self.properties = {"Powered": world.condition != "off", "Pairable": False, "Alias": "computer"}

    @dbus.service.signal("org.freedesktop.DBus.Properties", signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def power_on(self):
        self.properties["Powered"] = True
        self.PropertiesChanged("org.bluez.Adapter1", {"Powered": dbus.Boolean(True)}, [])
        say({"powered": True})

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ssv")
    def Set(self, interface, name, value):
        changed = self.properties.get(str(name)) != plain(value)
        self.properties[str(name)] = plain(value)
        if str(name) == "Pairable" and changed:  # bluetoothd signals changes only
            say({"pairable": bool(value)})

    @dbus.service.method("org.bluez.GattManager1", in_signature="oa{sv}", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def RegisterApplication(self, root, options, sender=None, reply=None, error=None):
        # Like bluetoothd: read the whole tree first, answer afterwards.
        manager = dbus.Interface(self.world.bus.get_object(sender, root), "org.freedesktop.DBus.ObjectManager")

        def got(objects):
            self.world.applications.append({"root": str(root), "objects": plain(objects)})
            self.world.peer = sender
            reply()
            self.world.check_registered()

        manager.GetManagedObjects(reply_handler=got, error_handler=error)

    @dbus.service.method("org.bluez.GattManager1", in_signature="o")
    def UnregisterApplication(self, root):
        self.world.applications = [a for a in self.world.applications if a["root"] != str(root)]

    @dbus.service.method("org.bluez.LEAdvertisingManager1", in_signature="oa{sv}", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def RegisterAdvertisement(self, path, options, sender=None, reply=None, error=None):
        properties = dbus.Interface(self.world.bus.get_object(sender, path), "org.freedesktop.DBus.Properties")

        def got(values):
            self.world.advertisement = plain(values)
            reply()
            self.world.check_registered()

        properties.GetAll("org.bluez.LEAdvertisement1", reply_handler=got, error_handler=error)

    @dbus.service.method("org.bluez.LEAdvertisingManager1", in_signature="o")
    def UnregisterAdvertisement(self, path):
        self.world.advertisement = None


class World:
    def __init__(self, bus, condition):
        self.bus = bus
        self.condition = condition
        self.applications = []
        self.advertisement = None
        self.agent = None
        self.peer = None
        self.announced = False
        self.sockets = {}  # report ID -> socket file descriptor
        self.adapter = None
        self.agent_owner = None
        self.devices = {}  # object path -> Device

    def add_device(self, path, address, name, paired, bonded=None):
        properties = {"Address": address, "Name": name, "Alias": name, "Connected": dbus.Boolean(True),
                      "Paired": dbus.Boolean(paired), "Adapter": dbus.ObjectPath(ADAPTER)}
        if bonded is not None:  # bluetoothd before 5.66 has no "Bonded"
            properties["Bonded"] = dbus.Boolean(bonded)
        device = Device(self.bus, path, properties)
        self.devices[path] = device
        return device

    def agent_proxy(self):
        return dbus.Interface(self.bus.get_object(self.agent_owner, self.agent["path"]), "org.bluez.Agent1")

    def announce(self, device):
        self.root.InterfacesAdded(dbus.ObjectPath(device.path), {"org.bluez.Device1": device.properties})

    def pair(self, number, method, code):
        address = "AA:BB:CC:DD:EE:0" + number
        device = self.add_device(ADAPTER + "/dev_" + address.replace(":", "_"), address, "Phone " + number, False, False)
        self.announce(device)

        def done(answer):
            if answer == "accepted":
                device.change(Paired=True, Bonded=True)
            say({"pairing": {"device": device.path, "answer": answer,
                             "pairable": bool(self.adapter.properties["Pairable"])}})

        path = dbus.ObjectPath(device.path)
        handlers = {"reply_handler": lambda: done("accepted"),
                    "error_handler": lambda error: done(error.get_dbus_name()), "timeout": 60}
        if method == "confirmation":
            self.agent_proxy().RequestConfirmation(path, dbus.UInt32(int(code)), **handlers)
        else:
            self.agent_proxy().RequestAuthorization(path, **handlers)

    def authorize(self, path):
        try:
            self.agent_proxy().AuthorizeService(dbus.ObjectPath(path), HID_SERVICE)
            return "accepted"
        except dbus.DBusException as refusal:
            return refusal.get_dbus_name()

    def reconnect(self):
        phone = self.devices[DEVICE]
        phone.change(Connected=False)
        phone.change(Connected=True)
        if STRANGER not in self.devices:
            self.announce(self.add_device(STRANGER, "AA:BB:CC:DD:EE:0F", "Nearby", False))
        say({"reconnected": {"phone": self.authorize(DEVICE), "stranger": self.authorize(STRANGER)}})

    def stranger(self):
        device = self.add_device(STRANGER, "AA:BB:CC:DD:EE:0F", "Nearby", False)
        self.announce(device)
        say({"stranger": {"subscribe": self.subscribe_device(device)}})

    def subscribe_device(self, device):
        """A device's write of the input reports' Client Characteristic Configuration, as bluetoothd judges it."""
        for path, c, reference in self.characteristics():
            if c["UUID"] != HID_REPORT or reference is None or reference[1] != 1:
                continue
            if "encrypt-notify" in c["Flags"] and not device.properties["Paired"]:
                return "insufficient encryption"
        device.subscribed = True
        return "accepted"

    def check_registered(self):
        if self.announced or len(self.applications) < 3 or self.advertisement is None:
            return
        self.announced = True
        say({"registered": {"applications": self.applications, "advertisement": self.advertisement, "agent": self.agent,
                            "adapter": self.adapter.properties}})

    def characteristics(self):
        """(path, properties, report reference or None) of every characteristic of the registered tree."""
        found = []
        for application in self.applications:
            objects = application["objects"]
            for path, interfaces in objects.items():
                c = interfaces.get("org.bluez.GattCharacteristic1")
                if c is None:
                    continue
                reference = None
                for other, other_interfaces in objects.items():
                    d = other_interfaces.get("org.bluez.GattDescriptor1")
                    if d and d["Characteristic"] == path and d["UUID"] == REPORT_REFERENCE:
                        reference = d["Value"]
                found.append((path, c, reference))
        return found

    def characteristic(self, uuid):
        return next(dbus.Interface(self.bus.get_object(self.peer, p), "org.bluez.GattCharacteristic1")
                    for p, c, r in self.characteristics() if c["UUID"] == uuid)

    def subscribe(self):
        self.devices[DEVICE].subscribed = True
        options = {"device": dbus.ObjectPath(DEVICE), "mtu": dbus.UInt16(23), "link": "LE"}
        zero = {}
        for path, c, reference in self.characteristics():
            if c["UUID"] != HID_REPORT or reference is None or reference[1] != 1:
                continue
            proxy = dbus.Interface(self.bus.get_object(self.peer, path), "org.bluez.GattCharacteristic1")
            fd, mtu = proxy.AcquireNotify(options)
            self.sockets[reference[0]] = fd.take()
        for report_id, fd in sorted(self.sockets.items()):
            zero[str(report_id)] = self.read_packets(fd, 1)
        device = {"device": dbus.ObjectPath(DEVICE)}
        battery = plain(self.characteristic(BATTERY_LEVEL).ReadValue(device))
        protocol = plain(self.characteristic(PROTOCOL_MODE).ReadValue(device))
        offset = plain(self.characteristic(PROTOCOL_MODE).ReadValue({"device": dbus.ObjectPath(DEVICE), "offset": dbus.UInt16(1)}))
        self.characteristic(CONTROL_POINT).WriteValue(dbus.Array([dbus.Byte(0)], signature="y"),
                                                      {"device": dbus.ObjectPath(DEVICE), "type": "command"})
        say({"subscribed": {"zero": zero, "battery": battery, "protocolMode": protocol, "protocolModeAt1": offset,
                            "agent": self.agent, "stranger": self.stranger_calls()}})

    def stranger_calls(self):
        """What another program on the bus gets when it calls our agent or our tree."""
        stranger = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
        answers = {}
        calls = {
            "agent": lambda: dbus.Interface(stranger.get_object(self.peer, "/com/velotrine/agent"),
                                            "org.bluez.Agent1").RequestAuthorization(dbus.ObjectPath(DEVICE)),
            "read": lambda: dbus.Interface(stranger.get_object(self.peer, next(p for p, c, r in self.characteristics()
                                                                                if c["UUID"] == BATTERY_LEVEL)),
                                           "org.bluez.GattCharacteristic1").ReadValue({}),
        }
        for name, call in calls.items():
            try:
                call()
                answers[name] = "accepted"
            except dbus.DBusException as refusal:
                answers[name] = refusal.get_dbus_name()
        stranger.close()
        return answers

    def read_packets(self, fd, count):
        packets = []
        for _ in range(count):
            ready, _, _ = select.select([fd], [], [], 10)
            if not ready:
                break
            packets.append(list(os.read(fd, 512)))
        return packets

    def collect(self, count):
        """The next `count` notifications, whichever sockets they arrive on, by report ID."""
        out = {}
        fds = {fd: report_id for report_id, fd in self.sockets.items()}
        for _ in range(count):
            ready, _, _ = select.select(list(fds), [], [], 10)
            if not ready:
                break
            fd = ready[0]
            out.setdefault(str(fds[fd]), []).append(list(os.read(fd, 512)))
        reached = sorted(path for path, device in self.devices.items()
                         if device.subscribed and device.properties["Connected"])
        say({"collected": out, "reached": reached})


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
    condition = sys.argv[1] if len(sys.argv) > 1 else "on"
    world = World(bus, "on" if condition == "fresh" else condition)
    world.root = Root(bus, "/", world)
    if condition != "fresh":
        world.add_device(DEVICE, "AA:BB:CC:DD:EE:01", "iPhone", True)
    AgentManager(bus, "/org/bluez", world)
    world.adapter = Adapter(bus, ADAPTER, world)
    name = dbus.service.BusName(BLUEZ, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(source, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if words[:1] == ["subscribe"]:
            world.subscribe()
        elif words[:1] == ["collect"]:
            world.collect(int(words[1]))
        elif words == ["power", "on"]:
            world.adapter.power_on()
        elif words[:1] == ["pair"]:
            world.pair(words[1], words[2], words[3] if len(words) > 3 else "0")
        elif words == ["reconnect"]:
            world.reconnect()
        elif words == ["stranger"]:
            world.stranger()
        return True

    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
    say({"ready": True, "name": str(name.get_name())})
    loop.run()


if __name__ == "__main__":
    main()
