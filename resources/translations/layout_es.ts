<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>BookletTab</name>
    <message>
        <source>Layout</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Booklet</source>
        <translation>Folleto</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Left edge binding</source>
        <translation>Encuadernación por la izquierda</translation>
    </message>
    <message>
        <source>Right edge binding</source>
        <translation>Encuadernación por la derecha</translation>
    </message>
    <message>
        <source>Booklet fold</source>
        <translation>Plegado del folleto</translation>
    </message>
</context>
</TS>
