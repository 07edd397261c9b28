/* The virtual Orvane 44C: a root-enumerated WDM bus driver whose children are
 * printers as the USB printing class driver shows them (USB device ids, the
 * printing-class interface, IOCTL_USBPRINT_VENDOR_GET_COMMAND), answered by
 * the emulated printer's firmware model (printer_bus.h). A control device of
 * its own lets tests change the printers; the program never opens it.
 * C, because the driver kit headers do not build as C++. */
#include <ntddk.h>
#include <initguid.h>

#include "printer_bus.h"

/* The device interface class that each child registers and enables when it starts, and disables on
   surprise removal and removal. */
DEFINE_GUID(kUsbPrintInterface, 0x28d78fad, 0x5a12, 0x11d1, 0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03,
            0xa8, 0xc2);

#define VENDOR_GET_COMMAND 0x0022003C /* IOCTL_USBPRINT_VENDOR_GET_COMMAND */
#define POOL_TAG 0x70567654           /* "TvVp" */
#define MAX_CHILDREN PRINTER_BUS_MAX_PRINTERS
/* Wide characters for a child's instance id, terminator included; MakeInstanceId keeps at most 31
   characters. */
#define INSTANCE_ID_SIZE 32

/* Every device extension begins with a CommonExtension, so Common can read the kind before the
   full extension type is known, and each dispatch routine switches on it. */
typedef enum { KIND_BUS, KIND_CHILD, KIND_CONTROL } DeviceKind;

struct BusExtension;

/* The first member of both BusExtension and ChildExtension, and the whole extension of the control
   device. For the bus it points to itself; for the control device it is cleared to NULL by
   DeleteControlDevice. */
typedef struct {
    DeviceKind kind;
    struct BusExtension* bus;
} CommonExtension;

/* lower is where the bus passes on the PnP and power IRPs it does not finish. children is indexed
   like the model's printers and holds NULL where no child is reported. */
typedef struct BusExtension {
    CommonExtension common;
    DEVICE_OBJECT* physical; /* the root PDO, for IoInvalidateDeviceRelations */
    DEVICE_OBJECT* lower;
    DEVICE_OBJECT* control;
    KEVENT lock;              /* guards the model and the children */
    struct VirtualBus* model; /* the printers, firmware included */
    DEVICE_OBJECT* children[MAX_CHILDREN];
} BusExtension;

/* index is fixed when the child is created. missing is set under the lock by BusRelationsOf.
   link.Buffer stays NULL until the first start registers the interface. */
typedef struct {
    CommonExtension common;
    int index;       /* in the model's device list */
    BOOLEAN missing; /* no longer reported: deleted at its removal */
    WCHAR instanceId[INSTANCE_ID_SIZE];
    UNICODE_STRING link; /* the printing-class interface */
} ChildExtension;

/* Set in DriverEntry and used by CreateChild and CreateControlDevice, because IoCreateDevice needs
   the driver object and those routines are not handed it. */
static DRIVER_OBJECT* g_driver;

static const WCHAR kControlName[] = L"\\Device\\TelvaneVirtualPrinter";
static const WCHAR kControlLink[] = L"\\DosDevices\\TelvaneVirtualPrinter";

/* The cast holds for all three kinds, since each extension starts with a CommonExtension. */
static CommonExtension* Common(DEVICE_OBJECT* device) {
    return (CommonExtension*)device->DeviceExtension;
}

/* Returns the status, so dispatch routines can end with return Complete(...). information carries
   a reply length or a pointer to a pool buffer that the receiver owns. */
static NTSTATUS Complete(IRP* irp, NTSTATUS status, ULONG_PTR information) {
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

/* A synchronization event as the lock (signalled: free): a KMUTEX that two
 * threads wait for at once is never released under Wine 8. */
static void Lock(BusExtension* bus) {
    /* The critical region keeps normal kernel APCs from suspending the thread while it holds the
       lock. Waiting on the auto-reset event takes it and leaves it unsignalled until Unlock. */
    KeEnterCriticalRegion();
    KeWaitForSingleObject(&bus->lock, Executive, KernelMode, FALSE, NULL);
}

static void Unlock(BusExtension* bus) {
    /* Releases in the reverse order of Lock: the event is set first, then APCs are allowed again. */
    KeSetEvent(&bus->lock, IO_NO_INCREMENT, FALSE);
    KeLeaveCriticalRegion();
}

/* Asks the PnP manager to enumerate the bus again; never under the lock, as
 * the query may come back on this very thread. */
static void Rescan(BusExtension* bus) {
    IoInvalidateDeviceRelations(bus->physical, BusRelations);
}

/* ---- The child: one printer ---- */

/* A wide copy of `size` narrow characters plus two NULs (a multi-string's
 * end), in pool memory that the PnP manager frees. */
static WCHAR* WideCopy(const char* text, size_t size) {
    /* Two more WCHARs than characters: "ab" with size 2 becomes 'a', 'b', 0, 0, and "" with size 0
       becomes an empty multi-string of two NULs. */
    WCHAR* wide = (WCHAR*)ExAllocatePoolWithTag(PagedPool, (size + 2) * sizeof(WCHAR), POOL_TAG);
    size_t i;
    if (wide == NULL) {
        return NULL;
    }
    for (i = 0; i < size; ++i) {
        /* Widening through unsigned char maps bytes above 0x7F to 0x80 to 0xFF rather than
           sign-extending them. */
        wide[i] = (unsigned char)text[i];
    }
    wide[size] = 0;
    wide[size + 1] = 0;
    return wide;
}

/* Returns a pool buffer for the PnP manager, or NULL; ChildPnp decides from the type what a NULL
   means. */
static WCHAR* QueryId(BusExtension* bus, ChildExtension* child, BUS_QUERY_ID_TYPE type) {
    WCHAR* id = NULL;
    size_t size = 0;
    const char* ids;
    switch (type) {
        case BusQueryDeviceID:
            /* PrinterBusDeviceId takes no model, so it is read without the lock. strlen leaves out
               the NUL, and WideCopy adds two. */
            return WideCopy(PrinterBusDeviceId(), strlen(PrinterBusDeviceId()));
        case BusQueryInstanceID:
            /* MakeInstanceId always terminates the id, and the bound keeps the count at 32 or less
               in any case. */
            while (size < INSTANCE_ID_SIZE && child->instanceId[size] != 0) {
                ++size;
            }
            /* A single string, so one NUL follows the copied characters. */
            id = (WCHAR*)ExAllocatePoolWithTag(PagedPool, (size + 1) * sizeof(WCHAR), POOL_TAG);
            if (id != NULL) {
                memcpy(id, child->instanceId, size * sizeof(WCHAR));
                id[size] = 0;
            }
            return id;
        case BusQueryHardwareIDs:
            /* The hardware ids depend on the printer at this index, so they are read from the
               model under the lock. The model reports their length in size, and WideCopy adds the
               closing NULs. */
            Lock(bus);
            ids = PrinterBusHardwareIds(bus->model, child->index, &size);
            id = WideCopy(ids, size);
            Unlock(bus);
            return id;
        case BusQueryCompatibleIDs:
            /* An empty list (Wine sets no device up without one): the USB
             * printing class of Windows would claim a USB\Class_07 child
             * and talk USB to it. */
            return WideCopy("", 0);
        default:
            return NULL;
    }
}

/* A no-op until a start has registered the interface. It can run more than once for one child: on
   surprise removal, on removal and in DeleteChild. */
static void DisableInterface(ChildExtension* child) {
    if (child->link.Buffer != NULL) {
        IoSetDeviceInterfaceState(&child->link, FALSE);
    }
}

/* After this the device object is gone, so callers must not touch it or its extension again. */
static void DeleteChild(DEVICE_OBJECT* device) {
    ChildExtension* child = (ChildExtension*)device->DeviceExtension;
    DisableInterface(child);
    if (child->link.Buffer != NULL) {
        RtlFreeUnicodeString(&child->link);
    }
    IoDeleteDevice(device);
}

static NTSTATUS ChildPnp(DEVICE_OBJECT* device, IRP* irp) {
    IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
    ChildExtension* child = (ChildExtension*)device->DeviceExtension;
    BusExtension* bus = child->common.bus;
    /* A minor code not handled below is completed with the status and information the IRP arrived
       with, as a PDO must leave unknown PnP requests unchanged. */
    NTSTATUS status = irp->IoStatus.Status;
    ULONG_PTR information = irp->IoStatus.Information;

    switch (stack->MinorFunction) {
        case IRP_MN_QUERY_ID: {
            BUS_QUERY_ID_TYPE type = stack->Parameters.QueryId.IdType;
            WCHAR* id = QueryId(bus, child, type);
            if (id != NULL) {
                status = STATUS_SUCCESS;
                information = (ULONG_PTR)id;
            } else if (type <= BusQueryInstanceID) {
                status = STATUS_INSUFFICIENT_RESOURCES;
            }
            break;
        }
        case IRP_MN_QUERY_CAPABILITIES: {
            /* These flags tell the PnP manager that the child needs no function driver, that it
               may vanish without warning, and that its instance id is unique. */
            DEVICE_CAPABILITIES* caps = stack->Parameters.DeviceCapabilities.Capabilities;
            caps->RawDeviceOK = 1; /* runs without a function driver above it */
            caps->SurpriseRemovalOK = 1;
            caps->Removable = 1;
            caps->UniqueID = 1; /* the serial number */
            status = STATUS_SUCCESS;
            break;
        }
        case IRP_MN_START_DEVICE:
            status = STATUS_SUCCESS;
            /* The interface is registered only once. The link is kept through stop and removal, so
               a later start only enables it again; DeleteChild frees it. */
            if (child->link.Buffer == NULL) {
                status = IoRegisterDeviceInterface(device, &kUsbPrintInterface, NULL, &child->link);
            }
            if (NT_SUCCESS(status)) {
                status = IoSetDeviceInterfaceState(&child->link, TRUE);
            }
            break;
        case IRP_MN_QUERY_DEVICE_RELATIONS:
            /* Only TargetDeviceRelation is answered. The list holds the child itself with one
               reference added, which the PnP manager releases. */
            if (stack->Parameters.QueryDeviceRelations.Type == TargetDeviceRelation) {
                DEVICE_RELATIONS* relations = (DEVICE_RELATIONS*)ExAllocatePoolWithTag(
                    PagedPool, sizeof(DEVICE_RELATIONS), POOL_TAG);
                if (relations == NULL) {
                    status = STATUS_INSUFFICIENT_RESOURCES;
                    break;
                }
                relations->Count = 1;
                relations->Objects[0] = device;
                ObReferenceObject(device);
                status = STATUS_SUCCESS;
                information = (ULONG_PTR)relations;
            }
            break;
        case IRP_MN_SURPRISE_REMOVAL:
            /* Surprise removal only disables the interface; the device object stays until
               IRP_MN_REMOVE_DEVICE. */
            DisableInterface(child);
            status = STATUS_SUCCESS;
            break;
        case IRP_MN_REMOVE_DEVICE: {
            /* A printer still on the bus stays for its next start; one that
             * was unplugged goes for good. */
            BOOLEAN gone;
            DisableInterface(child);
            Lock(bus);
            /* missing is written by BusRelationsOf under the lock, so it is read under the lock
               too. */
            gone = child->missing;
            Unlock(bus);
            /* The IRP is completed before the device can be deleted, and this branch returns
               directly because the common path would complete the same IRP a second time. */
            Complete(irp, STATUS_SUCCESS, 0);
            if (gone) {
                DeleteChild(device);
            }
            return STATUS_SUCCESS;
        }
        case IRP_MN_QUERY_REMOVE_DEVICE:
        case IRP_MN_CANCEL_REMOVE_DEVICE:
        case IRP_MN_QUERY_STOP_DEVICE:
        case IRP_MN_CANCEL_STOP_DEVICE:
        case IRP_MN_STOP_DEVICE:
            /* The child holds no hardware state, so every query, cancel and stop is accepted. */
            status = STATUS_SUCCESS;
            break;
        default:
            break;
    }
    return Complete(irp, status, information);
}

/* The instance id is the serial number in capitals, other characters as
 * "_", so that each printer's interface path is its own. */
static void MakeInstanceId(const char* serial, int index, WCHAR* id) {
    size_t length = 0;
    /* The bound leaves room for the terminator. Serial "ab-12" becomes "AB_12", and an empty
       serial at index 2 becomes "2". */
    for (; length < INSTANCE_ID_SIZE - 1 && serial[length] != '\0'; ++length) {
        char c = serial[length];
        if (c >= 'a' && c <= 'z') {
            c = (char)(c - 'a' + 'A');
        }
        id[length] = (WCHAR)(((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) ? c : '_');
    }
    if (length == 0) {
        id[length++] = (WCHAR)('0' + index);
    }
    id[length] = 0;
}

static DEVICE_OBJECT* CreateChild(BusExtension* bus, int index) {
    DEVICE_OBJECT* device = NULL;
    ChildExtension* child;
    /* A PDO must have a name, so the system generates one. */
    if (!NT_SUCCESS(IoCreateDevice(g_driver, sizeof(ChildExtension), NULL, FILE_DEVICE_UNKNOWN,
                                   FILE_AUTOGENERATED_DEVICE_NAME | FILE_DEVICE_SECURE_OPEN, FALSE,
                                   &device))) {
        return NULL;
    }
    child = (ChildExtension*)device->DeviceExtension;
    /* Zeroing leaves link.Buffer NULL and missing FALSE, which the start handler and
       DisableInterface rely on. */
    memset(child, 0, sizeof(*child));
    child->common.kind = KIND_CHILD;
    child->common.bus = bus;
    child->index = index;
    MakeInstanceId(PrinterBusSerial(bus->model, index), index, child->instanceId);
    device->Flags |= DO_BUFFERED_IO;
    /* Cleared here because the device is created outside DriverEntry, where the I/O manager would
       not clear the flag. */
    device->Flags &= ~DO_DEVICE_INITIALIZING;
    return device;
}

/* One vendor request: 3 input bytes (request, value low, value high) and the
 * reply in the same buffer, as the printing class driver takes them. */
static NTSTATUS ChildDeviceControl(DEVICE_OBJECT* device, IRP* irp) {
    IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
    ChildExtension* child = (ChildExtension*)device->DeviceExtension;
    BusExtension* bus = child->common.bus;
    /* outputSize is the reply room the caller gave; for 100000 bytes, only 65535 are offered to
       the model. */
    ULONG outputSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
    UCHAR* buffer = (UCHAR*)irp->AssociatedIrp.SystemBuffer;
    UCHAR input[3];
    int32_t result;
    int pulled = 0;

    if (stack->Parameters.DeviceIoControl.IoControlCode != VENDOR_GET_COMMAND) {
        return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
    if (stack->Parameters.DeviceIoControl.InputBufferLength < 3 || buffer == NULL) {
        return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    }
    if (outputSize > 0xFFFF) {
        outputSize = 0xFFFF; /* a USB control transfer's length field */
    }
    /* Input and reply share SystemBuffer, so the three request bytes are copied out before the
       model writes its reply over them. */
    memcpy(input, buffer, sizeof input);
    Lock(bus);
    /* A child already marked missing answers as gone without reaching the model. */
    result = child->missing
                 ? PRINTER_BUS_GONE
                 : PrinterBusRequest(bus->model, child->index, input, buffer, outputSize, &pulled);
    Unlock(bus);
    /* Rescan runs only after Unlock, since the enumeration it starts takes the lock in
       BusRelationsOf. */
    if (pulled) {
        Rescan(bus); /* a fault rule pulled the cable: the child leaves the bus */
    }
    /* PRINTER_BUS_GONE becomes not connected and any other negative result a plain failure; a
       non-negative result is the reply length returned as Information. */
    if (result == PRINTER_BUS_GONE) {
        return Complete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
    }
    if (result < 0) {
        return Complete(irp, STATUS_UNSUCCESSFUL, 0);
    }
    return Complete(irp, STATUS_SUCCESS, (ULONG_PTR)result);
}

/* ---- The control device ---- */

static NTSTATUS ControlDeviceControl(DEVICE_OBJECT* device, IRP* irp) {
    /* Indexed by PrinterControlResult, so the entries must stay in that enum's order, as the
       comments beside them show. */
    static const NTSTATUS kStatus[] = {
        STATUS_SUCCESS,                /* PRINTER_CONTROL_DONE */
        STATUS_INVALID_PARAMETER,      /* PRINTER_CONTROL_BAD_INPUT */
        STATUS_OBJECT_NAME_NOT_FOUND,  /* PRINTER_CONTROL_UNKNOWN_NAME */
        STATUS_INSUFFICIENT_RESOURCES, /* PRINTER_CONTROL_FULL */
        STATUS_INVALID_DEVICE_REQUEST, /* PRINTER_CONTROL_UNKNOWN_CODE */
    };
    IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
    BusExtension* bus = Common(device)->bus;
    void* buffer = irp->AssociatedIrp.SystemBuffer;
    uint32_t written = 0;
    int rescan = 0;
    enum PrinterControlResult result;
    /* DeleteControlDevice clears this pointer, and a request that finds it NULL is turned away
       without touching the model. */
    if (bus == NULL) {
        return Complete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
    }
    Lock(bus);
    /* One buffer serves as both input and output. The model reports how many bytes it wrote and
       whether the bus must be enumerated again. */
    result =
        PrinterBusControl(bus->model, stack->Parameters.DeviceIoControl.IoControlCode, buffer,
                          stack->Parameters.DeviceIoControl.InputBufferLength, buffer,
                          stack->Parameters.DeviceIoControl.OutputBufferLength, &written, &rescan);
    Unlock(bus);
    if (rescan) {
        Rescan(bus);
    }
    /* Only a done result returns bytes; every other result returns no data. */
    return Complete(irp, kStatus[result], result == PRINTER_CONTROL_DONE ? written : 0);
}

static NTSTATUS CreateControlDevice(BusExtension* bus) {
    UNICODE_STRING name;
    UNICODE_STRING link;
    DEVICE_OBJECT* control = NULL;
    NTSTATUS status;
    RtlInitUnicodeString(&name, kControlName);
    RtlInitUnicodeString(&link, kControlLink);
    /* A fixed name that the \DosDevices link points to, so a second IoCreateDevice with the same
       name fails. */
    status = IoCreateDevice(g_driver, sizeof(CommonExtension), &name, FILE_DEVICE_UNKNOWN,
                            FILE_DEVICE_SECURE_OPEN, FALSE, &control);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    /* The control device's extension is only a CommonExtension. Its kind makes PnP requests fail
       in DispatchPnp and power requests complete at once. */
    Common(control)->kind = KIND_CONTROL;
    Common(control)->bus = bus;
    status = IoCreateSymbolicLink(&link, &name);
    if (!NT_SUCCESS(status)) {
        IoDeleteDevice(control);
        return status;
    }
    control->Flags |= DO_BUFFERED_IO;
    control->Flags &= ~DO_DEVICE_INITIALIZING;
    /* Stored only once every step has succeeded, so a failed creation leaves bus->control NULL for
       DeleteControlDevice. */
    bus->control = control;
    return STATUS_SUCCESS;
}

static void DeleteControlDevice(BusExtension* bus) {
    UNICODE_STRING link;
    if (bus->control == NULL) {
        return;
    }
    /* The link goes first so that no new open can find the name, then the bus pointer is cleared
       and the device deleted. */
    RtlInitUnicodeString(&link, kControlLink);
    IoDeleteSymbolicLink(&link);
    Common(bus->control)->bus = NULL;
    IoDeleteDevice(bus->control);
    bus->control = NULL;
}

/* ---- The bus ---- */

/* The children now on the bus. A child whose printer left is marked missing
 * (its removal deletes it); a printer plugged in again gets a new child. */
static NTSTATUS BusRelationsOf(BusExtension* bus, DEVICE_RELATIONS** result) {
    /* Room for MAX_CHILDREN pointers past the header, one more than needed because
       DEVICE_RELATIONS already holds one Objects entry. */
    DEVICE_RELATIONS* relations = (DEVICE_RELATIONS*)ExAllocatePoolWithTag(
        PagedPool, sizeof(DEVICE_RELATIONS) + MAX_CHILDREN * sizeof(DEVICE_OBJECT*), POOL_TAG);
    int i;
    if (relations == NULL) {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    relations->Count = 0;
    Lock(bus);
    for (i = 0; i < MAX_CHILDREN; ++i) {
        DEVICE_OBJECT* device = bus->children[i];
        BOOLEAN present = PrinterBusPresent(bus->model, i) != 0;
        /* If the printer at index 1 is unplugged, its child is marked missing and left off the
           list; the PnP manager then removes it, and the removal deletes it. A printer unplugged
           and plugged back in between two scans keeps its child, because its slot is never
           emptied. */
        if (device != NULL && !present) {
            ((ChildExtension*)device->DeviceExtension)->missing = TRUE;
            bus->children[i] = NULL;
            device = NULL;
        }
        if (present && device == NULL) {
            /* If CreateChild fails, the slot stays NULL and the printer is simply not listed; the
               next scan tries again. */
            device = CreateChild(bus, i);
            bus->children[i] = device;
        }
        if (device != NULL) {
            relations->Objects[relations->Count++] = device;
            /* Each listed device carries one added reference, which the PnP manager releases. */
            ObReferenceObject(device);
        }
    }
    Unlock(bus);
    *result = relations;
    return STATUS_SUCCESS;
}

static NTSTATUS PassDown(BusExtension* bus, IRP* irp) {
    IoSkipCurrentIrpStackLocation(irp);
    return IoCallDriver(bus->lower, irp);
}

/* Order matters here. The control device goes first so that no new control request reaches the
   model. Then the children are deleted under the lock and the IRP is passed down. Only after that
   are the bus detached, the model freed and the bus device deleted. */
static NTSTATUS BusRemove(DEVICE_OBJECT* device, IRP* irp) {
    BusExtension* bus = (BusExtension*)device->DeviceExtension;
    DEVICE_OBJECT* lower = bus->lower;
    NTSTATUS status;
    int i;
    DeleteControlDevice(bus);
    Lock(bus);
    for (i = 0; i < MAX_CHILDREN; ++i) {
        if (bus->children[i] != NULL) {
            /* Only children still in a slot are deleted here; a child already marked missing has
               left its slot, and its own removal deletes it. */
            DeleteChild(bus->children[i]);
            bus->children[i] = NULL;
        }
    }
    Unlock(bus);
    irp->IoStatus.Status = STATUS_SUCCESS;
    IoSkipCurrentIrpStackLocation(irp);
    status = IoCallDriver(lower, irp);
    IoDetachDevice(lower);
    ExFreePoolWithTag(bus->model, POOL_TAG);
    IoDeleteDevice(device);
    return status;
}

static NTSTATUS BusPnp(DEVICE_OBJECT* device, IRP* irp) {
    IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
    BusExtension* bus = (BusExtension*)device->DeviceExtension;
    DEVICE_RELATIONS* relations = NULL;
    NTSTATUS status;
    switch (stack->MinorFunction) {
        case IRP_MN_START_DEVICE:
            /* The bus has no hardware to set up, so it marks the IRP as successful and passes it
               to the root device below. */
            irp->IoStatus.Status = STATUS_SUCCESS;
            status = PassDown(bus, irp);
            Rescan(bus); /* the first printer comes with the bus */
            return status;
        case IRP_MN_QUERY_DEVICE_RELATIONS:
            /* Only bus relations are answered here; every other relation type passes down
               untouched. */
            if (stack->Parameters.QueryDeviceRelations.Type != BusRelations) {
                return PassDown(bus, irp);
            }
            status = BusRelationsOf(bus, &relations);
            /* On failure the IRP is completed here and not passed down. */
            if (!NT_SUCCESS(status)) {
                return Complete(irp, status, 0);
            }
            /* The bus device fills in the list and still passes the IRP down, as the PnP rules
               expect of a bus's function device. */
            irp->IoStatus.Status = STATUS_SUCCESS;
            irp->IoStatus.Information = (ULONG_PTR)relations;
            return PassDown(bus, irp);
        case IRP_MN_REMOVE_DEVICE:
            return BusRemove(device, irp);
        case IRP_MN_SURPRISE_REMOVAL:
        case IRP_MN_QUERY_REMOVE_DEVICE:
        case IRP_MN_CANCEL_REMOVE_DEVICE:
        case IRP_MN_QUERY_STOP_DEVICE:
        case IRP_MN_CANCEL_STOP_DEVICE:
        case IRP_MN_STOP_DEVICE:
            /* These state changes need nothing from the bus, so each is marked successful before
               it goes down the stack. */
            irp->IoStatus.Status = STATUS_SUCCESS;
            return PassDown(bus, irp);
        default:
            return PassDown(bus, irp);
    }
}

/* ---- Dispatch ---- */

/* A printer that was pulled cannot be opened, even while the PnP manager has
 * not yet taken its child away. */
static NTSTATUS NTAPI DispatchCreateClose(DEVICE_OBJECT* device, IRP* irp) {
    /* Only opening a child is checked; close, cleanup and opens of the bus or control device
       always succeed. */
    if (Common(device)->kind == KIND_CHILD &&
        IoGetCurrentIrpStackLocation(irp)->MajorFunction == IRP_MJ_CREATE) {
        ChildExtension* child = (ChildExtension*)device->DeviceExtension;
        BOOLEAN present;
        Lock(child->common.bus);
        /* A child counts as absent if it was marked missing or if the model no longer reports its
           printer. */
        present = !child->missing && PrinterBusPresent(child->common.bus->model, child->index);
        Unlock(child->common.bus);
        if (!present) {
            return Complete(irp, STATUS_DEVICE_NOT_CONNECTED, 0);
        }
    }
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchDeviceControl(DEVICE_OBJECT* device, IRP* irp) {
    switch (Common(device)->kind) {
        case KIND_CHILD:
            return ChildDeviceControl(device, irp);
        case KIND_CONTROL:
            return ControlDeviceControl(device, irp);
        default:
            return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
}

static NTSTATUS NTAPI DispatchPnp(DEVICE_OBJECT* device, IRP* irp) {
    switch (Common(device)->kind) {
        case KIND_CHILD:
            return ChildPnp(device, irp);
        case KIND_BUS:
            return BusPnp(device, irp);
        default:
            return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
}

static NTSTATUS NTAPI DispatchPower(DEVICE_OBJECT* device, IRP* irp) {
    /* Children and the control device complete power IRPs themselves with success; only the bus
       passes them down, through PoCallDriver. */
    PoStartNextPowerIrp(irp);
    if (Common(device)->kind != KIND_BUS) {
        return Complete(irp, STATUS_SUCCESS, 0);
    }
    IoSkipCurrentIrpStackLocation(irp);
    return PoCallDriver(((BusExtension*)device->DeviceExtension)->lower, irp);
}

static NTSTATUS NTAPI AddDevice(DRIVER_OBJECT* driver, DEVICE_OBJECT* physical) {
    DEVICE_OBJECT* device = NULL;
    BusExtension* bus;
    NTSTATUS status = IoCreateDevice(driver, sizeof(BusExtension), NULL, FILE_DEVICE_BUS_EXTENDER,
                                     FILE_DEVICE_SECURE_OPEN, FALSE, &device);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    bus = (BusExtension*)device->DeviceExtension;
    memset(bus, 0, sizeof(*bus));
    bus->common.kind = KIND_BUS;
    bus->common.bus = bus;
    bus->physical = physical;
    /* A signalled synchronization event means the lock is free, and each wait lets exactly one
       thread through. */
    KeInitializeEvent(&bus->lock, SynchronizationEvent, TRUE);
    /* The model is set up by PrinterBusStart before the control device exists, so no control
       request can reach it uninitialised. */
    bus->model =
        (struct VirtualBus*)ExAllocatePoolWithTag(NonPagedPool, PrinterBusSize(), POOL_TAG);
    if (bus->model == NULL) {
        IoDeleteDevice(device);
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    PrinterBusStart(bus->model);
    /* One bus per machine: a second one finds the control device's name
     * taken and is refused. */
    status = CreateControlDevice(bus);
    if (!NT_SUCCESS(status)) {
        ExFreePoolWithTag(bus->model, POOL_TAG);
        IoDeleteDevice(device);
        return status;
    }
    /* Attaching comes last, so the failure paths above have nothing to detach. */
    bus->lower = IoAttachDeviceToDeviceStack(device, physical);
    device->Flags &= ~DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

/* Nothing to free here; every device object is deleted through the PnP removal paths. */
static void NTAPI Unload(DRIVER_OBJECT* driver) {
    (void)driver;
}

NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING* registryPath) {
    (void)registryPath;
    g_driver = driver;
    /* Create, close and cleanup share one routine; only opening a child can fail. */
    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_CLEANUP] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchDeviceControl;
    driver->MajorFunction[IRP_MJ_PNP] = DispatchPnp;
    driver->MajorFunction[IRP_MJ_POWER] = DispatchPower;
    driver->DriverExtension->AddDevice = AddDevice;
    driver->DriverUnload = Unload;
    return STATUS_SUCCESS;
}
