<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>PasswordPrompt</name>
    <message>
        <source>Password Prompt</source>
        <translation>Solicitud de contraseña</translation>
    </message>
    <message>
        <source>Please enter your password.</source>
        <translation>Introduzca su contraseña.</translation>
    </message>
    <message>
        <source>Please enter the root password.</source>
        <translation>Introduzca la contraseña de root.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Could not authorize.</source>
        <translation>No se ha podido autorizar.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%1 did not start the tool that changes the installed options.</source>
        <translation>%1 no ha iniciado la herramienta que cambia las opciones instaladas.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not take the change of the installed options.</source>
        <translation>El sistema de impresión (CUPS) no ha aceptado el cambio de las opciones instaladas.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) does not answer. Please try again later.</source>
        <translation>El sistema de impresión (CUPS) no responde. Vuelva a intentarlo más tarde.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them did not run to its end.</source>
        <translation>Las opciones instaladas no se han cambiado: la herramienta que las cambia no ha llegado al final.</translation>
    </message>
    <message>
        <source>The printing system (CUPS) did not answer, so the installed options may or may not have been changed.</source>
        <translation>El sistema de impresión (CUPS) no ha respondido, por lo que las opciones instaladas pueden haberse cambiado o no.</translation>
    </message>
    <message>
        <source>The tool that changes the installed options was ended while it wrote them, so they may or may not have been changed.</source>
        <translation>La herramienta que cambia las opciones instaladas se ha interrumpido mientras las escribía, por lo que pueden haberse cambiado o no.</translation>
    </message>
    <message>
        <source>lpadmin did not finish in time, so the installed options may or may not have been changed.</source>
        <translation>lpadmin no ha terminado a tiempo, por lo que las opciones instaladas pueden haberse cambiado o no.</translation>
    </message>
    <message>
        <source>The installed options were not changed: the tool that changes them failed before writing them.</source>
        <translation>Las opciones instaladas no se han cambiado: la herramienta que las cambia ha fallado antes de escribirlas.</translation>
    </message>
    <message>
        <source>The installed options may not have been changed: the printer&apos;s PPD file that the printing system (CUPS) holds after the change is not whole.</source>
        <translation>Puede que las opciones instaladas no se hayan cambiado: el archivo PPD de la impresora que el sistema de impresión (CUPS) guarda tras el cambio no está completo.</translation>
    </message>
    <message>
        <source>The installed options were not changed as asked: the printer&apos;s PPD file was replaced by one of another driver while they were written.</source>
        <translation>Las opciones instaladas no se han cambiado como se pidió: el archivo PPD de la impresora se ha sustituido por el de otro controlador mientras se escribían.</translation>
    </message>
</context>
</TS>
