<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QTXTab</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login user name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>No notifications for policy conflicts</source>
        <translation>Keine Benachrichtigung bei Richtlinienkonflikten</translation>
    </message>
    <message>
        <source>Continue printing</source>
        <translation>Drucken fortsetzen</translation>
    </message>
    <message>
        <source>Cancel printing</source>
        <translation>Drucken abbrechen</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Server, Port, and Login user information must be filled out.</source>
        <translation>Server, Port und Benutzername müssen ausgefüllt sein.</translation>
    </message>
    <message>
        <source>You must click Verify after making changes.</source>
        <translation>Nach Änderungen müssen Sie auf Prüfen klicken.</translation>
    </message>
    <message>
        <source>Login failed. The user name or password you entered is incorrect.</source>
        <translation>Anmeldung fehlgeschlagen. Der eingegebene Benutzername oder das Kennwort ist falsch.</translation>
    </message>
    <message>
        <source>Unable to connect to the server.</source>
        <translation>Verbindung zum Server nicht möglich.</translation>
    </message>
    <message>
        <source>Server and user credentials have been authenticated and policies have been applied.</source>
        <translation>Server und Benutzeranmeldedaten wurden bestätigt, die Richtlinien wurden angewendet.</translation>
    </message>
    <message>
        <source>Credentials and policies will be checked again during printing.</source>
        <translation>Anmeldedaten und Richtlinien werden beim Drucken erneut geprüft.</translation>
    </message>
    <message>
        <source>You do not have permission to print.</source>
        <translation>Sie sind nicht zum Drucken berechtigt.</translation>
    </message>
    <message>
        <source>The identity of the server could not be confirmed.</source>
        <translation>Die Identität des Servers konnte nicht bestätigt werden.</translation>
    </message>
    <message>
        <source>The identity of the server %1 could not be confirmed:</source>
        <translation>Die Identität des Servers %1 konnte nicht bestätigt werden:</translation>
    </message>
    <message>
        <source>It differs from the certificate trusted before for this server.</source>
        <translation>Sein Zertifikat unterscheidet sich von dem, dem für diesen Server zuvor vertraut wurde.</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of its certificate:</source>
        <translation>SHA-256-Fingerabdruck seines Zertifikats:</translation>
    </message>
    <message>
        <source>Nothing has been sent to the server. Trust this certificate only if you know that it belongs to the server; it is then accepted for this server from now on.</source>
        <translation>Es wurde nichts an den Server gesendet. Vertrauen Sie diesem Zertifikat nur, wenn Sie wissen, dass es zum Server gehört; es wird dann für diesen Server künftig akzeptiert.</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Diesem Zertifikat vertrauen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 (%2 certificates)</source>
        <translation>%1 (%2 Zertifikate)</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>zcurl</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not accepted:</source>
        <translation>Das Zertifikat des Servers wurde nicht akzeptiert:</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Der Server hat mit dem Status %1 geantwortet.</translation>
    </message>
    <message>
        <source>The headers of the answer are larger than %1 KiB.</source>
        <translation>Die Kopfzeilen der Antwort sind größer als %1 KiB.</translation>
    </message>
    <message>
        <source>The answer is larger than %1 KiB.</source>
        <translation>Die Antwort ist größer als %1 KiB.</translation>
    </message>
    <message>
        <source>The connection ended before the whole answer had arrived.</source>
        <translation>Die Verbindung endete, bevor die vollständige Antwort eingetroffen war.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid HTTP.</source>
        <translation>Die Antwort des Servers ist kein gültiges HTTP.</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too short (%1 bits).</source>
        <translation>Der Schlüssel des Zertifikats ist zu kurz (%1 Bit).</translation>
    </message>
    <message>
        <source>The certificate is signed with a weak algorithm.</source>
        <translation>Das Zertifikat ist mit einem schwachen Algorithmus signiert.</translation>
    </message>
    <message>
        <source>The certificate does not meet this system&apos;s security requirements.</source>
        <translation>Das Zertifikat erfüllt die Sicherheitsanforderungen dieses Systems nicht.</translation>
    </message>
    <message>
        <source>The server must be a host name or an IP address.</source>
        <translation>Der Server muss ein Hostname oder eine IP-Adresse sein.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>The headers and chunk framing of the answer are larger than %1 KiB.</source>
        <translation>Die Kopfzeilen und die Chunk-Rahmung der Antwort sind größer als %1 KiB.</translation>
    </message>
    <message>
        <source>The certificate of the authority that issued it cannot be found.</source>
        <translation>Das Zertifikat der ausstellenden Zertifizierungsstelle ist nicht auffindbar.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature cannot be read.</source>
        <translation>Die Signatur des Zertifikats kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The public key of the certificate&apos;s issuer cannot be read.</source>
        <translation>Der öffentliche Schlüssel des Ausstellers des Zertifikats kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature is not valid.</source>
        <translation>Die Signatur des Zertifikats ist ungültig.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet.</source>
        <translation>Das Zertifikat ist noch nicht gültig.</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>Das Zertifikat ist abgelaufen.</translation>
    </message>
    <message>
        <source>The certificate&apos;s start of validity is not a valid date.</source>
        <translation>Der Gültigkeitsbeginn des Zertifikats ist kein gültiges Datum.</translation>
    </message>
    <message>
        <source>The certificate&apos;s end of validity is not a valid date.</source>
        <translation>Das Gültigkeitsende des Zertifikats ist kein gültiges Datum.</translation>
    </message>
    <message>
        <source>The certificate is self-signed and not trusted.</source>
        <translation>Das Zertifikat ist selbstsigniert und nicht vertrauenswürdig.</translation>
    </message>
    <message>
        <source>The certificate chain ends in a self-signed certificate that is not trusted.</source>
        <translation>Die Zertifikatskette endet in einem selbstsignierten Zertifikat, das nicht vertrauenswürdig ist.</translation>
    </message>
    <message>
        <source>The authority that issued the certificate is not among the trusted ones.</source>
        <translation>Die Zertifizierungsstelle, die das Zertifikat ausgestellt hat, gehört nicht zu den vertrauenswürdigen.</translation>
    </message>
    <message>
        <source>The certificate cannot be verified.</source>
        <translation>Das Zertifikat kann nicht überprüft werden.</translation>
    </message>
    <message>
        <source>The certificate has been revoked.</source>
        <translation>Das Zertifikat wurde widerrufen.</translation>
    </message>
    <message>
        <source>An authority&apos;s certificate in the chain is not valid.</source>
        <translation>Ein Zertifikat einer Zertifizierungsstelle in der Kette ist ungültig.</translation>
    </message>
    <message>
        <source>The certificate chain is longer than its authorities allow.</source>
        <translation>Die Zertifikatskette ist länger, als ihre Zertifizierungsstellen erlauben.</translation>
    </message>
    <message>
        <source>The certificate is not meant to identify a server.</source>
        <translation>Das Zertifikat ist nicht zur Identifizierung eines Servers bestimmt.</translation>
    </message>
    <message>
        <source>The authority is not trusted to identify servers.</source>
        <translation>Der Zertifizierungsstelle wird für die Identifizierung von Servern nicht vertraut.</translation>
    </message>
    <message>
        <source>The authority is marked as never to identify servers.</source>
        <translation>Die Zertifizierungsstelle ist dafür markiert, niemals Server zu identifizieren.</translation>
    </message>
    <message>
        <source>The certificate does not match the authority that should have issued it.</source>
        <translation>Das Zertifikat passt nicht zu der Zertifizierungsstelle, die es ausgestellt haben sollte.</translation>
    </message>
    <message>
        <source>The server presented no certificate.</source>
        <translation>Der Server hat kein Zertifikat vorgelegt.</translation>
    </message>
    <message>
        <source>The certificate was not issued for the server&apos;s name or address.</source>
        <translation>Das Zertifikat wurde nicht für den Namen oder die Adresse des Servers ausgestellt.</translation>
    </message>
    <message>
        <source>Secure connections are not available on this system.</source>
        <translation>Sichere Verbindungen sind auf diesem System nicht verfügbar.</translation>
    </message>
    <message>
        <source>The certificate is on the list of certificates never to be trusted.</source>
        <translation>Das Zertifikat steht auf der Liste der Zertifikate, denen nie vertraut wird.</translation>
    </message>
    <message>
        <source>The connection through the proxy server failed.</source>
        <translation>Die Verbindung über den Proxyserver ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Der Server hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>Der Server hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The server&apos;s host name was not found.</source>
        <translation>Der Hostname des Servers wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The system does not allow the connection.</source>
        <translation>Das System erlaubt die Verbindung nicht.</translation>
    </message>
    <message>
        <source>The system has no resources left for the connection.</source>
        <translation>Das System hat keine Ressourcen mehr für die Verbindung.</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>Die Zeit für den Verbindungsaufbau ist abgelaufen.</translation>
    </message>
    <message>
        <source>The network cannot be reached.</source>
        <translation>Das Netzwerk ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>Die sichere Verbindung konnte nicht aufgebaut werden.</translation>
    </message>
    <message>
        <source>The TLS library failed.</source>
        <translation>Die TLS-Bibliothek hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The server asks for a client certificate, which this application does not send.</source>
        <translation>Der Server verlangt ein Client-Zertifikat, das diese Anwendung nicht sendet.</translation>
    </message>
    <message>
        <source>The answer is compressed or coded in a way this application does not read.</source>
        <translation>Die Antwort ist komprimiert oder so codiert, dass diese Anwendung sie nicht lesen kann.</translation>
    </message>
    <message>
        <source>The server&apos;s host name could not be looked up in time.</source>
        <translation>Der Hostname des Servers konnte nicht rechtzeitig aufgelöst werden.</translation>
    </message>
    <message>
        <source>The name server did not answer in time.</source>
        <translation>Der Namensserver hat nicht rechtzeitig geantwortet.</translation>
    </message>
</context>
</TS>
