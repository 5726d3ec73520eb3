<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>UserFiles</name>
    <message>
        <source>Your settings folder %1 cannot be used: the user name does not name a folder. Nothing is read from or saved to it.</source>
        <translation>Su carpeta de configuración %1 no se puede usar: el nombre de usuario no designa una carpeta. No se lee ni se guarda nada en ella.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: %2</source>
        <translation>Su carpeta de configuración %1 no se puede usar: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 could not be created: %2</source>
        <translation>No se ha podido crear su carpeta de configuración %1: %2</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it is a link or not a folder. Nothing is read from or saved to it.</source>
        <translation>Su carpeta de configuración %1 no se puede usar: es un enlace o no es una carpeta. No se lee ni se guarda nada en ella.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: it belongs to another user. An administrator must remove it; until then nothing is read from or saved to it.</source>
        <translation>Su carpeta de configuración %1 no se puede usar: pertenece a otro usuario. Un administrador debe eliminarla; hasta entonces no se lee ni se guarda nada en ella.</translation>
    </message>
    <message>
        <source>Your settings folder %1 cannot be used: other users may change it. Nothing is read from or saved to it.</source>
        <translation>Su carpeta de configuración %1 no se puede usar: otros usuarios pueden modificarla. No se lee ni se guarda nada en ella.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>No se ha podido eliminar %1: %2</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>No se ha podido guardar %1: %2</translation>
    </message>
</context>
</TS>
