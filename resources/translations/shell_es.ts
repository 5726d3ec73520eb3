<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Acerca de Quillboard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Data collection</source>
        <translation>Recopilación de datos</translation>
    </message>
    <message>
        <source>Legal notices</source>
        <translation>Avisos legales</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. All rights reserved.</source>
        <extracomment>%1 is the year, %2 the maker&apos;s name</extracomment>
        <translation>© %1 %2. Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>CupsConnection</name>
    <message>
        <source>CUPS asks for a user name and password that this application does not send.</source>
        <translation>CUPS pide un nombre de usuario y una contraseña que esta aplicación no envía.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) redirects the request to another address, which this application does not follow&#xa0;(HTTP&#xa0;%1).</source>
        <translation>El sistema de impresión (CUPS) redirige la solicitud a otra dirección, que esta aplicación no sigue&#xa0;(HTTP&#xa0;%1).</translation>
    </message>
    <message>
        <source>The server does not speak TLS (encryption) on port %1.</source>
        <translation>El servidor no habla TLS (cifrado) en el puerto %1.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Legal Notices</source>
        <translation>Avisos legales</translation>
    </message>
</context>
<context>
    <name>LpOptionsRunner</name>
    <message>
        <source>Your CUPS options file
%1
is not a regular file, so the printing system (CUPS) cannot read it.
Please remove it or replace it with a regular file.</source>
        <translation>Su archivo de opciones de CUPS
%1
no es un archivo normal, por lo que el sistema de impresión (CUPS) no puede leerlo.
Elimínelo o sustitúyalo por un archivo normal.</translation>
    </message>
</context>
<context>
    <name>PrinterTab</name>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Printers</source>
        <translation>Impresoras</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Installed options</source>
        <translation>Opciones instaladas</translation>
    </message>
    <message>
        <source>Root access is required to make changes to installable options</source>
        <translation>Se necesita acceso root para modificar las opciones instalables</translation>
    </message>
    <message>
        <source>Reading the printers...</source>
        <translation>Leyendo las impresoras...</translation>
    </message>
    <message>
        <source>Could not be read</source>
        <translation>No se ha podido leer</translation>
    </message>
    <message>
        <source>These printers could not be read:
%1</source>
        <translation>No se han podido leer estas impresoras:
%1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer.</source>
        <translation>El sistema de impresión (CUPS) no responde.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>El sistema de impresión (CUPS) ha rechazado la solicitud: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>El sistema de impresión (CUPS) ha enviado una respuesta que no se ha podido leer: %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Inactiva</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpstat failed.</source>
        <translation>Error: la impresora no existe o lpstat ha fallado.</translation>
    </message>
</context>
<context>
    <name>TelemetryDialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Data Collection</source>
        <translation>Recopilación de datos</translation>
    </message>
    <message>
        <source>We ask you to help improve our application and/or products by providing usage information.</source>
        <translation>Le pedimos que nos ayude a mejorar nuestra aplicación y/o nuestros productos proporcionando información de uso.</translation>
    </message>
    <message>
        <source>The application DOES NOT collect any personal data.</source>
        <translation>La aplicación NO recopila ningún dato personal.</translation>
    </message>
    <message>
        <source>Regarding data collection, please read the PRIVACY POLICY as follows.</source>
        <translation>En cuanto a la recopilación de datos, lea la POLÍTICA DE PRIVACIDAD que figura a continuación.</translation>
    </message>
    <message>
        <source>Yes, I want to help improve your products</source>
        <translation>Sí, quiero ayudar a mejorar sus productos</translation>
    </message>
    <message>
        <source>No, I do not wish to take part in this feature</source>
        <translation>No, no deseo participar en esta función</translation>
    </message>
</context>
<context>
    <name>VelDialog</name>
    <message>
        <source>Velmora Quillboard</source>
        <translation>Velmora Quillboard</translation>
    </message>
    <message>
        <source>Quillboard</source>
        <translation>Quillboard</translation>
    </message>
    <message>
        <source>Please do not run %1 as root.</source>
        <translation>No ejecute %1 como root.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>It looks like your installed printers have changed.
Reloading list now.</source>
        <translation>Parece que las impresoras instaladas han cambiado.
Se está recargando la lista.</translation>
    </message>
    <message>
        <source>Select a printer.</source>
        <translation>Seleccione una impresora.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Operación correcta</translation>
    </message>
    <message>
        <source>Settings applied.</source>
        <translation>Configuración aplicada.</translation>
    </message>
    <message>
        <source>Error: Printer does not exist or lpoptions failed.</source>
        <translation>Error: la impresora no existe o lpoptions ha fallado.</translation>
    </message>
    <message>
        <source>Password Prompt</source>
        <translation>Solicitud de contraseña</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>El sistema de impresión (CUPS) no responde. Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read in time.
Click it again to try once more.</source>
        <translation>No se ha podido leer la impresora %1 a tiempo.
Haga clic de nuevo en ella para volver a intentarlo.</translation>
    </message>
    <message>
        <source>The printer %1 has changed in the printing system; nothing was applied.
Reloading list now.</source>
        <translation>La impresora %1 ha cambiado en el sistema de impresión; no se ha aplicado nada.
Se está recargando la lista.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Please apply them again.</source>
        <translation>El sistema de impresión (CUPS) no ha conservado los nuevos valores predeterminados de la impresora.
Vuelva a aplicarlos.</translation>
    </message>
    <message>
        <source>The printer %1 is no longer installed; nothing was applied.
Reloading list now.</source>
        <translation>La impresora %1 ya no está instalada; no se ha aplicado nada.
Se está recargando la lista.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) refused the request: %1</source>
        <translation>El sistema de impresión (CUPS) ha rechazado la solicitud: %1</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not keep the printer&apos;s new defaults.
Your CUPS options file
%1
cannot be written.</source>
        <translation>El sistema de impresión (CUPS) no ha conservado los nuevos valores predeterminados de la impresora.
Su archivo de opciones de CUPS
%1
no se puede escribir.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.
The Printer page shows what CUPS holds once it answers again.</source>
        <translation>El sistema de impresión (CUPS) no ha respondido, por lo que las opciones instaladas pueden haberse cambiado o no.
La página Impresora mostrará lo que CUPS tiene en cuanto vuelva a responder.</translation>
    </message>
    <message>
        <source>Your defaults for %1 could not be put back.
They were lost from your CUPS options file
%2
Please set them again.</source>
        <translation>No se han podido restaurar sus valores predeterminados para&#xa0;%1.
Han desaparecido de su archivo de opciones de CUPS
%2
Vuelva a establecerlos.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) sent an answer that could not be read: %1</source>
        <translation>El sistema de impresión (CUPS) ha enviado una respuesta que no se ha podido leer: %1</translation>
    </message>
    <message>
        <source>The installed options were not changed: the printing system (CUPS) answers again and does not hold the change.</source>
        <translation>Las opciones instaladas no se han cambiado: el sistema de impresión (CUPS) vuelve a responder y no contiene el&#xa0;cambio.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them was ended while it wrote them, and the printing system (CUPS) does not hold the change.</source>
        <translation>Las opciones instaladas no se han cambiado: la herramienta que las cambia se ha interrumpido mientras las escribía, y el sistema de impresión (CUPS) no contiene el cambio.</translation>
    </message>
    <message>
        <source>The printer %1 could not be read: receiving it failed on this computer.
%2</source>
        <translation>No se ha podido leer la impresora %1: la recepción ha fallado en este equipo.
%2</translation>
    </message>
    <message>
        <source>The installed options were not changed: lpadmin did not finish in time.</source>
        <translation>Las opciones instaladas no se han cambiado: lpadmin no ha terminado a tiempo.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but not all of your CUPS options file was kept.
%1</source>
        <translation>Se han establecido los valores predeterminados de la impresora, pero su archivo de opciones de CUPS no se ha conservado por&#xa0;completo.
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
holds the printer&apos;s defaults on a line too long for the printing system (CUPS) to read whole, so CUPS does not see these settings: %2.</source>
        <translation>Su archivo de opciones de CUPS
%1
contiene los valores predeterminados de la impresora en una línea demasiado larga para que el sistema de impresión (CUPS) la lea completa, por lo que CUPS no ve esta configuración: %2.</translation>
    </message>
    <message>
        <source>Your CUPS options file
%1
is too large to be checked: settings of other printers that writing may have removed from it could not be&#xa0;restored.</source>
        <translation>Su archivo de opciones de CUPS
%1
es demasiado grande para comprobarlo: no se ha podido restaurar la configuración de otras impresoras que la escritura pueda haber eliminado de él.</translation>
    </message>
    <message>
        <source>The printer&apos;s defaults were set, but your settings could not be&#xa0;saved.
%1</source>
        <translation>Se han establecido los valores predeterminados de la impresora, pero no se ha podido guardar su configuración.
%1</translation>
    </message>
</context>
</TS>
