<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QTXTab</name>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Login user name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>No notifications for policy conflicts</source>
        <translation>Sin notificaciones de conflictos de directivas</translation>
    </message>
    <message>
        <source>Continue printing</source>
        <translation>Continuar la impresión</translation>
    </message>
    <message>
        <source>Cancel printing</source>
        <translation>Cancelar la impresión</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Server, Port, and Login user information must be filled out.</source>
        <translation>Debe rellenar Servidor, Puerto y Nombre de usuario.</translation>
    </message>
    <message>
        <source>You must click Verify after making changes.</source>
        <translation>Debe hacer clic en Verificar después de realizar cambios.</translation>
    </message>
    <message>
        <source>Login failed. The user name or password you entered is incorrect.</source>
        <translation>Error de inicio de sesión. El nombre de usuario o la contraseña introducidos no son correctos.</translation>
    </message>
    <message>
        <source>Unable to connect to the server.</source>
        <translation>No se puede conectar con el servidor.</translation>
    </message>
    <message>
        <source>Server and user credentials have been authenticated and policies have been applied.</source>
        <translation>El servidor y las credenciales del usuario se han autenticado y se han aplicado las directivas.</translation>
    </message>
    <message>
        <source>Credentials and policies will be checked again during printing.</source>
        <translation>Las credenciales y las directivas se comprobarán de nuevo durante la impresión.</translation>
    </message>
    <message>
        <source>You do not have permission to print.</source>
        <translation>No tiene permiso para imprimir.</translation>
    </message>
    <message>
        <source>The identity of the server could not be confirmed.</source>
        <translation>No se ha podido confirmar la identidad del servidor.</translation>
    </message>
    <message>
        <source>The identity of the server %1 could not be confirmed:</source>
        <translation>No se ha podido confirmar la identidad del servidor %1:</translation>
    </message>
    <message>
        <source>It differs from the certificate trusted before for this server.</source>
        <translation>Es distinto del certificado en el que se ha confiado antes para este servidor.</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of its certificate:</source>
        <translation>Huella digital SHA-256 de su certificado:</translation>
    </message>
    <message>
        <source>Nothing has been sent to the server. Trust this certificate only if you know that it belongs to the server; it is then accepted for this server from now on.</source>
        <translation>No se ha enviado nada al servidor. Confíe en este certificado solo si sabe que pertenece al servidor; a partir de entonces se aceptará para este servidor.</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Confiar en este certificado</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 (%2 certificates)</source>
        <translation>%1 (%2 certificados)</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>No se ha podido leer la respuesta del servidor.</translation>
    </message>
</context>
<context>
    <name>zcurl</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>El servidor no ha respondido a tiempo.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not accepted:</source>
        <translation>No se ha aceptado el certificado del servidor:</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>El servidor ha respondido con el estado %1.</translation>
    </message>
    <message>
        <source>The headers of the answer are larger than %1 KiB.</source>
        <translation>Los encabezados de la respuesta superan %1 KiB.</translation>
    </message>
    <message>
        <source>The answer is larger than %1 KiB.</source>
        <translation>La respuesta supera %1 KiB.</translation>
    </message>
    <message>
        <source>The connection ended before the whole answer had arrived.</source>
        <translation>La conexión ha terminado antes de que llegara la respuesta completa.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid HTTP.</source>
        <translation>La respuesta del servidor no es HTTP válido.</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too short (%1 bits).</source>
        <translation>La clave del certificado es demasiado corta (%1 bits).</translation>
    </message>
    <message>
        <source>The certificate is signed with a weak algorithm.</source>
        <translation>El certificado está firmado con un algoritmo débil.</translation>
    </message>
    <message>
        <source>The certificate does not meet this system&apos;s security requirements.</source>
        <translation>El certificado no cumple los requisitos de seguridad de este sistema.</translation>
    </message>
    <message>
        <source>The server must be a host name or an IP address.</source>
        <translation>El servidor debe ser un nombre de host o una dirección IP.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>El puerto debe ser un número del 1 al 65535.</translation>
    </message>
    <message>
        <source>The headers and chunk framing of the answer are larger than %1 KiB.</source>
        <translation>Los encabezados y la división en bloques de la respuesta superan %1 KiB.</translation>
    </message>
    <message>
        <source>The certificate of the authority that issued it cannot be found.</source>
        <translation>No se encuentra el certificado de la autoridad que lo ha emitido.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature cannot be read.</source>
        <translation>No se puede leer la firma del certificado.</translation>
    </message>
    <message>
        <source>The public key of the certificate&apos;s issuer cannot be read.</source>
        <translation>No se puede leer la clave pública del emisor del certificado.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature is not valid.</source>
        <translation>La firma del certificado no es válida.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet.</source>
        <translation>El certificado todavía no es válido.</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>El certificado ha caducado.</translation>
    </message>
    <message>
        <source>The certificate&apos;s start of validity is not a valid date.</source>
        <translation>El inicio de la validez del certificado no es una fecha válida.</translation>
    </message>
    <message>
        <source>The certificate&apos;s end of validity is not a valid date.</source>
        <translation>El fin de la validez del certificado no es una fecha válida.</translation>
    </message>
    <message>
        <source>The certificate is self-signed and not trusted.</source>
        <translation>El certificado está autofirmado y no es de confianza.</translation>
    </message>
    <message>
        <source>The certificate chain ends in a self-signed certificate that is not trusted.</source>
        <translation>La cadena de certificados termina en un certificado autofirmado que no es de confianza.</translation>
    </message>
    <message>
        <source>The authority that issued the certificate is not among the trusted ones.</source>
        <translation>La autoridad que ha emitido el certificado no está entre las de confianza.</translation>
    </message>
    <message>
        <source>The certificate cannot be verified.</source>
        <translation>No se puede verificar el certificado.</translation>
    </message>
    <message>
        <source>The certificate has been revoked.</source>
        <translation>El certificado ha sido revocado.</translation>
    </message>
    <message>
        <source>An authority&apos;s certificate in the chain is not valid.</source>
        <translation>El certificado de una autoridad de la cadena no es válido.</translation>
    </message>
    <message>
        <source>The certificate chain is longer than its authorities allow.</source>
        <translation>La cadena de certificados es más larga de lo que permiten sus autoridades.</translation>
    </message>
    <message>
        <source>The certificate is not meant to identify a server.</source>
        <translation>El certificado no está destinado a identificar un servidor.</translation>
    </message>
    <message>
        <source>The authority is not trusted to identify servers.</source>
        <translation>La autoridad no es de confianza para identificar servidores.</translation>
    </message>
    <message>
        <source>The authority is marked as never to identify servers.</source>
        <translation>La autoridad está marcada para no identificar nunca servidores.</translation>
    </message>
    <message>
        <source>The certificate does not match the authority that should have issued it.</source>
        <translation>El certificado no coincide con la autoridad que debería haberlo emitido.</translation>
    </message>
    <message>
        <source>The server presented no certificate.</source>
        <translation>El servidor no ha presentado ningún certificado.</translation>
    </message>
    <message>
        <source>The certificate was not issued for the server&apos;s name or address.</source>
        <translation>El certificado no se ha emitido para el nombre o la dirección del servidor.</translation>
    </message>
    <message>
        <source>Secure connections are not available on this system.</source>
        <translation>Las conexiones seguras no están disponibles en este sistema.</translation>
    </message>
    <message>
        <source>The certificate is on the list of certificates never to be trusted.</source>
        <translation>El certificado figura en la lista de certificados en los que nunca se debe confiar.</translation>
    </message>
    <message>
        <source>The connection through the proxy server failed.</source>
        <translation>La conexión a través del servidor proxy ha fallado.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>El servidor ha rechazado la conexión.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>El servidor ha cerrado la conexión.</translation>
    </message>
    <message>
        <source>The server&apos;s host name was not found.</source>
        <translation>No se ha encontrado el nombre de host del servidor.</translation>
    </message>
    <message>
        <source>The system does not allow the connection.</source>
        <translation>El sistema no permite la conexión.</translation>
    </message>
    <message>
        <source>The system has no resources left for the connection.</source>
        <translation>El sistema no tiene recursos disponibles para la conexión.</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>Se ha agotado el tiempo de espera de la conexión.</translation>
    </message>
    <message>
        <source>The network cannot be reached.</source>
        <translation>No se puede acceder a la red.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>No se ha podido establecer la conexión segura.</translation>
    </message>
    <message>
        <source>The TLS library failed.</source>
        <translation>La biblioteca TLS ha fallado.</translation>
    </message>
    <message>
        <source>The server asks for a client certificate, which this application does not send.</source>
        <translation>El servidor pide un certificado de cliente, que esta aplicación no envía.</translation>
    </message>
    <message>
        <source>The answer is compressed or coded in a way this application does not read.</source>
        <translation>La respuesta está comprimida o codificada de una forma que esta aplicación no puede leer.</translation>
    </message>
    <message>
        <source>The server&apos;s host name could not be looked up in time.</source>
        <translation>No se ha podido resolver a tiempo el nombre de host del servidor.</translation>
    </message>
    <message>
        <source>The name server did not answer in time.</source>
        <translation>El servidor de nombres no ha respondido a tiempo.</translation>
    </message>
</context>
</TS>
